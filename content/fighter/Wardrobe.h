#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "content/fighter/Grips.h"
#include "economy/ItemManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/res/Resources.h"
#include "engine/scene/World.h"

namespace rt {

class SpriteRenderer;

// The catalogue's weapons and hats with their pictures and blade ends, read as the game reads
// them, for the developer sheets and the data tests outside the game scene.
class Wardrobe final {
public:
    explicit Wardrobe(const std::filesystem::path& assetsDir);

    const ItemIndex<Weapon>& Weapons() const { return items_->weaponsById; }
    const ItemIndex<Hat>& Hats() const { return items_->hatsById; }
    // The categories in catalogue order.
    std::vector<const WeaponCategory*> Categories() const;
    const WeaponCategory* FindCategory(std::string_view id) const;
    // The family's sample: its second weapon (the first is the plain training one), else its first.
    const Weapon* Sample(const WeaponCategory& category) const;

private:
    Resources resources_;
    World world_;
    ItemManager* items_ = nullptr;
};

// The grips a category's weapon is held in: both hands for dual wielding, the two-handed grip,
// or the main hand.
std::vector<size_t> GripsOf(const WeaponCategory& category);

// A fighter figure that can be dressed: its weapon renderers per grip and its hat renderer
// follow the bones once posed.
class DressedFighter final {
public:
    DressedFighter(World& world, std::shared_ptr<const SkeletonData> data, Vec3 position);

    SkeletonAnimation& Rig() { return *rig_; }
    // Null weapon or hat: none worn.
    void Dress(const Weapon* weapon, const Hat* hat);
    // Poses the figure at `time` of `animation` and moves the held items onto their bones.
    void Pose(const Animation& animation, float time);
    void SetVisible(bool visible);

private:
    SkeletonAnimation* rig_ = nullptr;
    std::array<SpriteRenderer*, 3> weapons_{};
    SpriteRenderer* hat_ = nullptr;
    std::vector<class BoneFollower*> followers_;
};

}  // namespace rt
