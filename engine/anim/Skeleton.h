#pragma once

#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "engine/anim/Affine2.h"
#include "engine/anim/SkeletonData.h"

namespace rt {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
    Affine2 world;

    // The local map of the pose above, remade only when one of its values changed: most bones
    // hold still between frames, and making it costs a sine and a cosine. Compared bit for bit,
    // so the kept map is exactly the one that would be made.
    const Affine2& Local() {
        const float pose[5] = {x, y, rotation, scaleX, scaleY};
        return made_ && std::memcmp(pose, madeFrom_, sizeof pose) == 0 ? local_ : Remake();
    }

private:
    const Affine2& Remake();
    float madeFrom_[5] = {};  // x, y, rotation, scaleX, scaleY that local_ was made from
    Affine2 local_;
    bool made_ = false;
};

struct Slot {
    const SlotData* data = nullptr;
    const PolygonAttachment* attachment = nullptr;
    Color color;
};

// The posed instance of a SkeletonData: local bone values, world transforms, attachments.
class Skeleton final {
public:
    explicit Skeleton(const SkeletonData& data);

    const SkeletonData& Data() const { return *data_; }
    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Falls back to "default" for attachments the skin does not replace; false if unknown.
    bool SetSkin(std::string_view name);
    // An empty name hides the slot; false if the slot or attachment is unknown.
    bool SetAttachment(std::string_view slot, std::string_view attachment);

    // Bone world transforms under `parent` (the owner's world transform); flipX mirrors the
    // whole figure about its root. Bones marked in `keepWorld` keep the world they have.
    void UpdateWorldTransform(const Affine2& parent, std::span<const char> keepWorld = {});
    Affine2 RootTransform(const Affine2& parent) const;

    bool flipX = false;
    Color color;  // tint of the whole figure

private:
    const PolygonAttachment* Lookup(int slot, std::string_view name) const;

    const SkeletonData* data_;
    const Skin* skin_ = nullptr;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace rt
