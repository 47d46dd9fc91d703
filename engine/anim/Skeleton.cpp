/*
 * Holds the changing pose of a skeleton over its fixed data. Local bone values are reset and
 * edited first, and UpdateWorldTransform then chains them into world transforms, which stay stale
 * until it runs. Slots and bones point into the SkeletonData, so it must outlive the skeleton and
 * its lists must not be resized.
 */
#include "engine/anim/Skeleton.h"

#include <cstring>

namespace rt {

const Affine2& Bone::Remake() {
    const float pose[5] = {x, y, rotation, scaleX, scaleY};
    // Copied as raw bytes, because Local compares them with memcmp.
    std::memcpy(madeFrom_, pose, sizeof pose);
    local_ = Affine2::TRS({x, y}, rotation, {scaleX, scaleY});
    made_ = true;
    return local_;
}

Skeleton::Skeleton(const SkeletonData& data) : data_(&data) {
    bones_.resize(data.bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data.bones[i];
    slots_.resize(data.slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data.slots[i];
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

const Bone* Skeleton::FindBone(std::string_view name) const {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = slots_[i].data->color;
        slots_[i].attachment = Lookup(static_cast<int>(i), slots_[i].data->attachment);
    }
}

// The chosen skin is asked first, then the data's first skin; null when neither has the name.
const PolygonAttachment* Skeleton::Lookup(int slot, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (skin_)
        if (auto* a = skin_->Find(slot, name)) return a;
    return data_->skins.empty() ? nullptr : data_->skins[0].Find(slot, name);
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* s = data_->FindSkin(name);
    if (!s) return false;
    // Set before the loop, since Lookup reads it. Hidden slots stay hidden, and an unknown skin
    // has already returned with nothing changed.
    skin_ = s;
    // Re-resolve what is shown under the same names.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].attachment) slots_[i].attachment = Lookup(static_cast<int>(i), slots_[i].attachment->name);
    return true;
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    int i = data_->FindSlot(slot);
    if (i < 0) return false;
    if (attachment.empty()) {
        slots_[i].attachment = nullptr;
        return true;
    }
    const PolygonAttachment* a = Lookup(i, attachment);
    if (!a) return false;
    slots_[i].attachment = a;
    return true;
}

Affine2 Skeleton::RootTransform(const Affine2& parent) const {
    // The mirror stands to the right of parent, so it acts in the figure's own space: a point at
    // (3, 1) becomes (-3, 1) before the owner's transform applies.
    return flipX ? parent * Affine2{-1, 0, 0, 1, 0, 0} : parent;
}

void Skeleton::UpdateWorldTransform(const Affine2& parent, std::span<const char> keepWorld) {
    Affine2 root = RootTransform(parent);
    // One pass is enough only if parents precede their children, as a child reads its parent's
    // finished world. Under a kept bone it reads the kept one.
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (i < keepWorld.size() && keepWorld[i]) continue;
        Bone& b = bones_[i];
        b.world = (b.data->parent < 0 ? root : bones_[b.data->parent].world) * b.Local();
    }
}

}  // namespace rt
