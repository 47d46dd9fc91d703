#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

class GameObject;
class Sprite;
class Transform;
class World;

// Interface building blocks: an element anchored at one point of its parent, and a label.
GameObject& UiElement(World& world, Transform& parent, const char* name, Vec2 anchor, Vec2 pivot,
                      Vec2 position, Vec2 size);
Text& UiLabel(GameObject& o, std::string text, float size, TextAlign align, Color color = Color::White());
// A screen canvas drawn in `order` (higher on top).
GameObject& UiCanvas(World& world, Transform* root, const char* name, int order);
// A flat button with a centred label; `onClick` runs when it is pressed.
GameObject& UiButton(World& world, Transform& parent, const char* name, Vec2 at, Vec2 size, const char* label,
                     Color face, Color labelColor, std::function<void()> onClick);

// Interface images hold plain pointers: each picture is made once and lives with the program.
template <std::shared_ptr<const Sprite> (*Make)()>
const Sprite* Picture() {
    static const std::shared_ptr<const Sprite> sprite = Make();
    return sprite.get();
}

}  // namespace rt
