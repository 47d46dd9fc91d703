#pragma once

#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

class GameObject;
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

}  // namespace rt
