#pragma once

#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

class Button;
class CanvasGroup;
class GameObject;
class Transform;
class World;

// Interface building blocks: an element anchored at one point of its parent, and a label.
GameObject& UiElement(World& world, Transform& parent, const char* name, Vec2 anchor, Vec2 pivot,
                      Vec2 position, Vec2 size);
Text& UiLabel(GameObject& o, std::string text, float size, TextAlign align, Color color = Color::White());
// The root of an interface layer, drawn in ascending `order` (an overlay above all others).
GameObject& UiCanvas(World& world, Transform* root, const char* name, int order, bool overlay = false);
// An element filling its parent.
GameObject& UiFill(World& world, Transform& parent, const char* name);
// A canvas group that starts hidden and lets pointers through until it is faded in.
CanvasGroup& HiddenGroup(GameObject& o);
// Every press of a scene button taps.
void AddTapSound(Button& button);
// A button with a face of `face` and its label (its own element: one graphic per object).
// The label is the button object's child "Label".
Button& UiButton(World& world, Transform& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                 std::string label, float fontSize, Color face, Color labelColor,
                 std::function<void()> onClick);
// The same, centred in its parent, its label half as tall as the button.
GameObject& UiButton(World& world, Transform& parent, const char* name, Vec2 at, Vec2 size, const char* label,
                     Color face, Color labelColor, std::function<void()> onClick);

}  // namespace rt
