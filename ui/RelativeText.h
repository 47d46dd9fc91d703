#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/util/Vec.h"

namespace rt {

class GameObject;

// An interface element (speech bubble, tip, hit marker) that follows a world object on screen.
// Whoever sets `target` after the element started calls Start() again to jump to it.
// The element removes its own object once the target is gone.
class RelativeText final : public Component {
public:
    Ref<GameObject> target;
    Vec3 offset;          // screen pixels
    float followSpeed = 10;
    bool onlyY = false;   // follow vertically only
    bool fullChase = false;  // jump to the target instead of easing

    void Start() override;
    void LateUpdate() override;

private:
    // The target's world position on screen, through the main camera; false without one.
    bool TargetOnScreen(Vec2& out) const;
    Vec2 Position() const;
    void SetPosition(Vec2 p);
};

}  // namespace rt
