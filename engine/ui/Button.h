#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiEvent.h"
#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

class Graphic;

// One pointer event as a button sees it. Positions in screen pixels (y up); the canvas delta
// is the move in the button's canvas units, what a dragged carousel adds to its position.
struct UiPointer {
    Vec2 position;
    Vec2 delta;
    Vec2 canvasDelta;
};

// A pressable element: it receives the pointer events of the raycast targets on its object and
// below it. A click is a press and a release on the same button without a drag in between.
class Button final : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted by the button's state; the object's graphic by default
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    UiEvent<> onClick;
    UiEvent<const UiPointer&> onPointerEnter;
    UiEvent<const UiPointer&> onPointerExit;
    UiEvent<const UiPointer&> onPointerDown;
    UiEvent<const UiPointer&> onPointerUp;
    UiEvent<const UiPointer&> onBeginDrag;
    UiEvent<const UiPointer&> onDrag;
    UiEvent<const UiPointer&> onEndDrag;

    // The button and every canvas group above it let it be used.
    bool IsInteractable() const;
    bool IsHighlighted() const { return highlighted_; }
    bool IsPressed() const { return pressed_; }

    // The event system calls these; game code may too (a button that starts out pressed).
    void PointerEnter(const UiPointer& p);
    void PointerExit(const UiPointer& p);
    void PointerDown(const UiPointer& p);
    void PointerUp(const UiPointer& p);
    void Submit();  // a click from outside the pointer

    void Awake() override;
    void LateUpdate() override;

private:
    bool highlighted_ = false;
    bool pressed_ = false;
};

}  // namespace rt
