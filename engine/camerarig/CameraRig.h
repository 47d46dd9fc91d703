#pragma once

#include "engine/scene/Component.h"
#include "engine/util/Vec.h"

namespace rt {

// How hard and how long a shake is.
struct ShakePreset {
    Vec2 strength{0.3f, 0.3f};  // largest offset in world units
    float duration = 0.4f;      // seconds of game time
    float frequency = 25;       // new offsets a second
};

// A 2D camera rig: the object it sits on follows a target in x and y (with a vertical offset),
// eased, and shakes on request. It leaves z alone so others may set the camera's distance.
// Positions are taken in the rig's parent frame.
class CameraRig final : public Component {
public:
    Transform* followTarget = nullptr;
    float verticalOffset = 0;
    float followSharpness = 6;  // larger follows tighter; 0 snaps every frame
    float snapDistance = 40;    // a target that jumps this far is followed at once

    void Start() override;
    void LateUpdate() override;
    void Shake(const ShakePreset& preset);
    bool IsShaking() const { return shakeLeft_ > 0; }
    // Puts the rig on its target at once.
    void Snap();

private:
    Vec2 TargetPoint() const;
    Vec2 follow_;
    Vec2 shakeOffset_;
    Vec2 shakeFrom_;
    Vec2 shakeTo_;
    ShakePreset shake_;
    float shakeLeft_ = 0;
    float shakePhase_ = 0;
};

}  // namespace rt
