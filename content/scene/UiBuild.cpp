#include "content/scene/UiBuild.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace rt {

GameObject& UiElement(World& world, Transform& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position,
                      Vec2 size) {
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

}  // namespace rt
