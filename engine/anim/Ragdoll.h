#pragma once

#include <string>
#include <vector>

#include "engine/anim/Affine2.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Component.h"

namespace rt {

class GameObject;
class PhysicsSystem;
class Skeleton;
class SkeletonAnimation;

// Hands the skeleton on the same object over to physics: every bone with a length becomes a
// box body on a child object named after the bone, pinned to its parent bone's body by a
// revolute joint at its pivot, starting from the current pose. The skeleton then draws from
// the bodies. Limbs use CollisionCategory::Ragdoll and collide with default-category shapes
// only (the ground), never with characters or other ragdolls.
class Ragdoll final : public Component {
public:
    std::string rootBone = "hips";  // the body SetRootVelocity moves; empty: the first body
    float jointLimitDegrees = 70;
    float gravityScale = 1;
    ShapeMaterial material{0.6f, 0.1f, 1, CollisionCategory::Ragdoll, CollisionCategory::Default};

    void Apply();
    bool IsActive() const { return !parts_.empty(); }
    // The whole figure takes the velocity, so a blow carries it rather than only the hips.
    void SetRootVelocity(Vec2 v);
    Vec2 RootVelocity() const;
    Vec2 RootPosition() const;
    // Back to the animated pose at once; the bodies are removed.
    void BlendBack();
    void Remove() { BlendBack(); }

    // Called by SkeletonAnimation after the animated pose: bones take their bodies' poses.
    void PoseSkeleton(Skeleton& skeleton, const Affine2& parent);

    void Awake() override;
    void OnDisable() override { BlendBack(); }
    void OnDestroy() override;

private:
    struct Part {
        int bone;
        PhysicsBody* body;
        Affine2 boneFromBody;  // the bone's world pose in its body's frame
    };
    GameObject& PartObject(int bone, const std::string& name);
    // What a part may carry while the body flies (an enemy's blood emitters ride its parts).
    static constexpr size_t kRidersPerPart = 2;

    SkeletonAnimation* animation_ = nullptr;
    PhysicsSystem* physics_ = nullptr;
    std::vector<Part> parts_;
    std::vector<GameObject*> partObjects_;  // by bone; kept and reused between uses
    std::vector<char> fromBody_;
    std::vector<int> partOfBone_;  // index into parts_, -1 for bones without a body
    int root_ = -1;  // index into parts_
};

}  // namespace rt
