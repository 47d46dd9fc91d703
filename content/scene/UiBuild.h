#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

class GameObject;
class Transform;
class World;

// Interface building blocks: an element anchored at one point of its parent, and a label.
GameObject& UiElement(World& world, Transform& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position,
                      Vec2 size);
Text& UiLabel(GameObject& o, std::string text, float size, TextAlign align, Color color = Color::White());

}  // namespace rt
