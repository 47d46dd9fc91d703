/*
 * Resolves an element's rectangle and its map to screen pixels by climbing to the nearest canvas
 * and applying ChildLayout on the way back down. Nothing is cached here, so each query walks the
 * chain again and sees the current transforms. Moving an element to a screen point runs the
 * parent's map backwards and shifts the local position by the difference.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace rt {

Vec2 RectTransform::AnchoredPosition() const { return transform().localPosition.xy(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
    transform().localPosition.x = p.x;
    transform().localPosition.y = p.y;
}

void RectTransform::SetAnchor(Vec2 anchor, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
}

UiLayout RectTransform::Layout() const { return LayoutOf(gameObject()); }

Vec2 RectTransform::ScreenPosition() const { return Layout().toScreen.Apply({0, 0}); }

void RectTransform::SetScreenPosition(Vec2 pixels) {
    Transform* parent = transform().Parent();
    UiLayout parentLayout = parent ? LayoutOf(parent->gameObject()) : LayoutOf(gameObject());
    SetScreenPosition(pixels, parentLayout, ChildLayout(parentLayout, gameObject()).toScreen.Apply({0, 0}));
}

void RectTransform::SetScreenPosition(Vec2 pixels, const UiLayout& parentLayout, Vec2 current) {
    UiAffine toLocal;
    // When the parent's map has no inverse, as when it is scaled to zero, the element stays where
    // it is.
    if (!parentLayout.toScreen.Invert(toLocal)) return;
    Vec2 target = toLocal.Apply(pixels);  // the pivot's place in the parent's space
    // Working with a difference cancels the anchors' offset, which is the same in both points.
    Vec2 delta = target - toLocal.Apply(current);
    SetAnchoredPosition(AnchoredPosition() + delta);
}

UiLayout ChildLayout(const UiLayout& parent, const GameObject& child) {
    return ChildLayout(parent, child.transform, child.GetComponent<RectTransform>());
}

UiLayout ChildLayout(const UiLayout& parent, const Transform& t, const RectTransform* rt) {
    UiLayout out;
    Vec2 pivotAt = t.localPosition.xy();
    if (rt) {
        Vec2 spread = rt->anchorMax - rt->anchorMin;
        Vec2 size{parent.rect.size.x * spread.x + rt->sizeDelta.x, parent.rect.size.y * spread.y + rt->sizeDelta.y};
        Vec2 ref{rt->anchorMin.x + spread.x * rt->pivot.x, rt->anchorMin.y + spread.y * rt->pivot.y};
        pivotAt += parent.rect.min + Vec2{parent.rect.size.x * ref.x, parent.rect.size.y * ref.y};
        // The pivot is the local origin. Stretched over 1920 x 1080 with sizeDelta (-40, -40) and
        // a central pivot, the size is 1880 x 1040 and the rectangle starts at (-940, -520).
        out.rect = {{-rt->pivot.x * size.x, -rt->pivot.y * size.y}, size};
    } else {
        out.rect = parent.rect;
    }
    // A point is scaled first, then turned, then moved, so an element's own scale and turn never
    // shift its pivot.
    out.toScreen = parent.toScreen * UiAffine::Translate(pivotAt);
    // Most elements are not turned: skip the sine and cosine (a zero turn is the identity).
    if (float z = t.localEulerAngles.z; z != 0) out.toScreen = out.toScreen * UiAffine::Rotate(z);
    out.toScreen = out.toScreen * UiAffine::Scale(t.localScale.xy());
    return out;
}

bool LaidOutInParent(const GameObject& object) {
    return object.transform.Parent() && !object.GetComponent<Canvas>();
}

UiLayout LayoutOf(const GameObject& object) {
    // A canvas ends the climb, even when it sits under other objects.
    if (const auto* canvas = object.GetComponent<Canvas>()) return canvas->RootLayout();
    if (const Transform* parent = object.transform.Parent()) return ChildLayout(LayoutOf(parent->gameObject()), object);
    return ChildLayout(Canvas::RootLayoutFor({Canvas::kReferenceWidth, Canvas::kReferenceHeight}, 1), object);
}

}  // namespace rt
