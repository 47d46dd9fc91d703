#include "content/scene/UiBuild.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace rt {

GameObject& UiElement(World& world, Transform& parent, const char* name, Vec2 anchor, Vec2 pivot,
                      Vec2 position, Vec2 size) {
    GameObject& o = world.CreateObject(name, &parent);
    auto& rect = o.AddComponent<RectTransform>();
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
    t.raycastTarget = false;
    return t;
}

GameObject& UiCanvas(World& world, Transform* root, const char* name, int order) {
    GameObject& o = world.CreateObject(name, root);
    o.AddComponent<Canvas>().sortingOrder = order;
    return o;
}

GameObject& UiButton(World& world, Transform& parent, const char* name, Vec2 at, Vec2 size, const char* label,
                     Color face, Color labelColor, std::function<void()> onClick) {
    GameObject& o = UiElement(world, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    o.AddComponent<UiImage>().color = face;
    o.AddComponent<Button>().onClick.AddListener(std::move(onClick));
    // The label is its own element: one graphic per object.
    GameObject& caption = UiElement(world, o.transform, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    UiLabel(caption, label, size.y * 0.5f, TextAlign::Center, labelColor);
    return o;
}

}  // namespace rt
