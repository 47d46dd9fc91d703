/*
 * Holds a button's pointer state, passes pointer events on to its listeners and tints its graphic.
 * The pointer methods only record flags and fire events; LateUpdate turns the flags into a colour,
 * which Canvas multiplies into the graphic's own when drawing.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace rt {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the button's own object and stops at the nearest canvas, after checking that
    // canvas object's own group.
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        const GameObject& o = t->gameObject();
        if (auto* group = o.GetComponent<CanvasGroup>(); group && !group->interactable) return false;
        if (o.GetComponent<Canvas>()) break;
    }
    return true;
}

void Button::PointerEnter(const UiPointer& p) {
    highlighted_ = true;
    onPointerEnter.Invoke(p);
}

void Button::PointerExit(const UiPointer& p) {
    highlighted_ = false;
    onPointerExit.Invoke(p);
}

void Button::PointerDown(const UiPointer& p) {
    pressed_ = true;
    onPointerDown.Invoke(p);
}

void Button::PointerUp(const UiPointer& p) {
    pressed_ = false;
    onPointerUp.Invoke(p);
}

void Button::Submit() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::LateUpdate() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // The order sets the priority: disabled hides pressed, and pressed hides highlighted.
    g->tint = !IsInteractable() ? disabledColor
              : pressed_        ? pressedColor
              : highlighted_    ? highlightedColor
                                : normalColor;
}

}  // namespace rt
