/*
 * Keeps a UI element or plain object at a target's screen position plus an offset. Start places it
 * there at once, LateUpdate follows each frame, and the element goes when its target does.
 */
#include "ui/RelativeText.h"

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace rt {

bool RelativeText::TargetOnScreen(Vec2& out) const {
    auto* render = world().System<RenderSystem>();
    // False also when there is no camera yet; callers then leave the position alone.
    if (!target || !render || !render->mainCamera) return false;
    out = render->mainCamera->WorldToScreenPoint(target->transform.Position()).xy();
    return true;
}

Vec2 RelativeText::Position() const {
    if (auto* rect = gameObject().GetComponent<RectTransform>()) return rect->ScreenPosition();
    return transform().Position().xy();
}

void RelativeText::SetPosition(Vec2 p) {
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        rect->SetScreenPosition(p);
        return;
    }
    // Keeps the depth, since only x and y follow.
    transform().SetPosition({p, transform().Position().z});
}

void RelativeText::Start() {
    Vec2 s;
    if (TargetOnScreen(s)) SetPosition(s + offset.xy());
}

void RelativeText::LateUpdate() {
    if (!target) {
        world().Destroy(gameObject());
        return;
    }
    Vec2 s;
    if (!TargetOnScreen(s)) return;
    const Vec2 goal = s + offset.xy();
    // Clamped because a share above 1 would overshoot the goal. With k at 0.25, an element at 100
    // with its goal at 200 moves to 125.
    const float k = std::clamp(world().clock.fixedDeltaTime * followSpeed, 0.f, 1.f);
    auto follow = [&](Vec2 now) -> Vec2 {
        // x stays untouched here, so something else may set it.
        if (onlyY && fullChase) return {now.x, goal.y};
        if (onlyY) return {now.x, now.y + (goal.y - now.y) * k};
        if (fullChase) return goal;
        return Vec2::Lerp(now, goal, k);
    };
    // Moved every frame: the element's layout is resolved once for reading and moving it.
    if (auto* rect = gameObject().GetComponent<RectTransform>())
        rect->MoveScreenPosition(follow);
    else
        SetPosition(follow(Position()));
}

}  // namespace rt
