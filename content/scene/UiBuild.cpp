/*
 * Holds the small builders the scene files use to put interface objects together. UiElement and
 * UiFill create a placed object, UiLabel and HiddenGroup add a component to an existing one, and
 * UiButton combines them with the tap sound. The world creates the objects, and callers get
 * references to set up further.
 */
#include "content/scene/UiBuild.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "sound/AudioManager.h"

namespace rt {

GameObject& UiElement(World& world, Transform& parent, const char* name, Vec2 anchor, Vec2 pivot,
                      Vec2 position, Vec2 size) {
    GameObject& o = world.CreateObject(name, &parent);
    auto& rect = o.AddComponent<RectTransform>();
    // With both anchors at one point the element does not stretch with its parent, so sizeDelta is
    // its actual size and the position is the offset from that point to the pivot.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return o;
}

Text& UiLabel(GameObject& o, std::string text, float size, TextAlign align, Color color) {
    auto& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = align;
    t.verticalAlignment = TextVerticalAlign::Middle;
    t.color = color;
    // Labels let presses through; otherwise a button's caption, which fills the button, would
    // cover its face.
    t.raycastTarget = false;
    return t;
}

GameObject& UiCanvas(World& world, Transform* root, const char* name, int order, bool overlay) {
    GameObject& o = world.CreateObject(name, root);
    auto& canvas = o.AddComponent<Canvas>();
    canvas.sortingOrder = order;
    canvas.overlay = overlay;
    return o;
}

GameObject& UiFill(World& world, Transform& parent, const char* name) {
    GameObject& o = world.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

// Alpha alone would leave an invisible group that still catches presses, so whoever fades it in
// has to turn the other two flags back on as well.
CanvasGroup& HiddenGroup(GameObject& o) {
    auto& group = o.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    return group;
}

void AddTapSound(Button& button) {
    button.onClick.AddListener([] {
        // The manager is looked up at the press, not when the button is built, so buttons may be
        // made before it exists and are silent without it.
        if (AudioManager::instance) AudioManager::instance->TapSound();
    });
}

Button& UiButton(World& world, Transform& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                 std::string label, float fontSize, Color face, Color labelColor,
                 std::function<void()> onClick) {
    GameObject& o = UiElement(world, parent, name, anchor, {0.5f, 0.5f}, position, size);
    o.AddComponent<UiImage>().color = face;
    auto& button = o.AddComponent<Button>();
    // The tap sound is already added here, so a caller that adds it again would have two listeners
    // playing it.
    AddTapSound(button);
    button.onClick.AddListener(std::move(onClick));
    GameObject& caption = UiFill(world, o.transform, "Label");
    UiLabel(caption, std::move(label), fontSize, TextAlign::Center, labelColor);
    return button;
}

// Forwards to the full version with a centre anchor; a button 84 tall gets a label of size 42. It
// returns the object instead of the Button.
GameObject& UiButton(World& world, Transform& parent, const char* name, Vec2 at, Vec2 size, const char* label,
                     Color face, Color labelColor, std::function<void()> onClick) {
    return UiButton(world, parent, name, {0.5f, 0.5f}, at, size, label, size.y * 0.5f, face, labelColor,
                    std::move(onClick))
        .gameObject();
}

}  // namespace rt
