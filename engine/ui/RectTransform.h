#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiGeometry.h"
#include "engine/util/Vec.h"

namespace rt {

class GameObject;

// The rectangle of an interface element inside its parent's rectangle, in canvas units
// (1920 x 1080 reference pixels), x right and y up; anchors (0, 0) are the parent's
// bottom-left corner, (1, 1) its top-right. The anchored position is the object's
// transform.localPosition (x, y): the pivot's offset from the anchors' reference point.
// The transform's scale (x, y) and z rotation turn the element about its pivot.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};  // the size, less what the anchors' spread already gives

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Anchors and pivot together at one point of the parent, with a fixed size.
    void SetAnchor(Vec2 anchor, Vec2 size);
    // Fills the parent, inset by nothing.
    void Stretch();

    // The element's layout now, resolved from its canvas down.
    UiLayout Layout() const;
    Vec2 Size() const { return Layout().rect.size; }
    // The pivot in screen pixels (bottom-left origin, y up), like the camera's screen points.
    Vec2 ScreenPosition() const;
    // Moves the element so its pivot lands on a screen point.
    void SetScreenPosition(Vec2 pixels);
    // Both at once for an element moved every frame, its parent's layout resolved once:
    // the pivot goes to `move(ScreenPosition())`.
    template <class Move>
    void MoveScreenPosition(Move&& move);

private:
    // SetScreenPosition with its parent's layout and its pivot's screen point already known.
    void SetScreenPosition(Vec2 pixels, const UiLayout& parentLayout, Vec2 current);
};

// The layout of `child` inside a parent whose layout is `parent`. Objects without a
// RectTransform fill their parent and are offset by their transform alone.
UiLayout ChildLayout(const UiLayout& parent, const GameObject& child);
// The same with the child's RectTransform already found (null when it has none).
UiLayout ChildLayout(const UiLayout& parent, const Transform& child, const RectTransform* rect);
// The layout of any object under a canvas (the canvas's screen rectangle for the canvas's own
// object; a full 1920 x 1080 screen when there is no canvas above it).
UiLayout LayoutOf(const GameObject& object);
// Whether LayoutOf the object is its ChildLayout in its parent's (not a canvas, has a parent).
bool LaidOutInParent(const GameObject& object);

template <class Move>
void RectTransform::MoveScreenPosition(Move&& move) {
    const Transform* parent = transform().Parent();
    if (!LaidOutInParent(gameObject())) {
        SetScreenPosition(move(ScreenPosition()));
        return;
    }
    const UiLayout parentLayout = LayoutOf(parent->gameObject());
    const Vec2 current = ChildLayout(parentLayout, gameObject()).toScreen.Apply({0, 0});
    SetScreenPosition(move(current), parentLayout, current);
}

}  // namespace rt
