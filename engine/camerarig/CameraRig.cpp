/*
 * Eases a follow point towards the target and adds a separate shake offset when writing the
 * position. Keeping the two apart means a shake never disturbs the easing.
 */
#include "engine/camerarig/CameraRig.h"

#include <cmath>

#include "engine/scene/World.h"

namespace rt {

Vec2 CameraRig::TargetPoint() const {
    // Without a target the rig holds its last follow point, and a shake still plays around it.
    if (!followTarget) return follow_;
    Vec3 world = followTarget->Position();
    Transform* parent = transform().Parent();
    Vec3 local = parent ? parent->InverseTransformPoint(world) : world;
    return {local.x, local.y + verticalOffset};
}

void CameraRig::Start() { Snap(); }

void CameraRig::Snap() {
    follow_ = TargetPoint();
    Vec3& p = transform().localPosition;
    p = {follow_.x, follow_.y, p.z};
}

void CameraRig::Shake(const ShakePreset& preset) {
    shake_ = preset;
    shakeLeft_ = preset.duration;
    // A full phase makes the next LateUpdate pick a random point at once. Starting from the
    // current offset keeps a shake that interrupts another from jumping.
    shakePhase_ = 1;
    shakeFrom_ = shakeOffset_;
    shakeTo_ = shakeOffset_;
}

void CameraRig::LateUpdate() {
    float dt = world().clock.deltaTime;
    Vec2 target = TargetPoint();
    if (followSharpness <= 0 || (target - follow_).Length() > snapDistance) {
        follow_ = target;
    } else {
        // The exponential makes the easing independent of frame rate for a still target. With
        // sharpness 6 and dt 1/60, k is about 0.095.
        float k = 1 - std::exp(-followSharpness * dt);
        follow_ = follow_ + (target - follow_) * k;
    }

    if (shakeLeft_ > 0) {
        shakeLeft_ -= dt;
        shakePhase_ += dt * shake_.frequency;
        if (shakePhase_ >= 1) {
            // A new random point each period, smaller as the shake dies out.
            shakePhase_ -= std::floor(shakePhase_);
            // With 0.1 s left of 0.4, fade is 0.25, so a strength of 0.3 reaches at most 0.075.
            float fade = shake_.duration > 0 ? std::max(shakeLeft_, 0.f) / shake_.duration : 0;
            Random& rnd = world().random;
            shakeFrom_ = shakeOffset_;
            shakeTo_ = {rnd.Range(-1.f, 1.f) * shake_.strength.x * fade, rnd.Range(-1.f, 1.f) * shake_.strength.y * fade};
        }
        shakeOffset_ = Vec2::Lerp(shakeFrom_, shakeTo_, shakePhase_);
        if (shakeLeft_ <= 0) shakeOffset_ = {};
    }

    Vec3& p = transform().localPosition;
    p = {follow_.x + shakeOffset_.x, follow_.y + shakeOffset_.y, p.z};
}

}  // namespace rt
