/*
 * Loads the item catalogue into a private world and dresses posed fighters from it. Wardrobe runs
 * an ItemManager there and hands out pointers to weapon families and sample weapons.
 * DressedFighter builds a skeleton with sprite renderers hung on its bones: Dress chooses what
 * they show, and Pose moves the skeleton and brings the followers after it.
 */
#include "content/fighter/Wardrobe.h"

#include "content/art/ItemsArt.h"
#include "engine/anim/BoneFollower.h"
#include "engine/gfx/SpriteRenderer.h"

namespace rt {

namespace {

// The fighter is drawn at order 10: the second hand's weapon behind him, the rest in front.
constexpr int kFighterOrder = 10, kBackOrder = 9, kFrontOrder = 11, kHatOrder = 12;

}  // namespace

Wardrobe::Wardrobe(const std::filesystem::path& assetsDir) : resources_(assetsDir) {
    GameObject& holder = world_.CreateObject("Items");
    // The holder sleeps while the manager is added, because its resources and sprites must be set
    // before it wakes and reads the catalogue.
    holder.SetActive(false);
    items_ = &holder.AddComponent<ItemManager>();
    items_->resources = &resources_;
    items_->sprites = &art::ItemSprites();
    holder.SetActive(true);  // wakes: the catalogue is read and indexed
}

std::vector<const WeaponCategory*> Wardrobe::Categories() const {
    std::vector<const WeaponCategory*> out;
    // Only the last family found is compared, so this relies on the weapons of a family standing
    // together: A, A, B gives A, B, but A, B, A would list A twice.
    for (const Weapon* w : Weapons())
        if (out.empty() || out.back() != w->category) out.push_back(w->category);
    return out;
}

const WeaponCategory* Wardrobe::FindCategory(std::string_view id) const {
    for (const WeaponCategory* c : Categories())
        if (c->id == id) return c;
    return nullptr;
}

const Weapon* Wardrobe::Sample(const WeaponCategory& category) const {
    if (category.weapons.empty()) return nullptr;
    // The second weapon stands for the family, or the first when it is the only one.
    return &category.weapons[category.weapons.size() > 1 ? 1 : 0];
}

std::vector<size_t> GripsOf(const WeaponCategory& category) {
    // Being two-handed is tested first and wins if both flags are set. The results index weapons_,
    // which is built in the order of kGripPoints.
    if (category.twoHanded) return {ItemManager::kTwoHanded};
    if (category.dualWield) return {ItemManager::kSecondHand, ItemManager::kMainHand};
    return {ItemManager::kMainHand};
}

DressedFighter::DressedFighter(World& world, std::shared_ptr<const SkeletonData> data, Vec3 position) {
    GameObject& figure = world.CreateObject("Fighter");
    figure.transform.localPosition = position;
    rig_ = &figure.AddComponent<SkeletonAnimation>(std::move(data));
    rig_->sortingOrder = kFighterOrder;
    // Each follower is a child of the figure and is kept in followers_ so that Pose can move it.
    // The smaller depth is nearer to a camera at negative z, in line with the sorting orders.
    auto follower = [&](const char* bone, float depth) -> GameObject& {
        GameObject& o = world.CreateObject(bone, &figure.transform);
        o.transform.localPosition = {0, 0, depth};
        auto& f = o.AddComponent<BoneFollower>();
        f.skeletonAnimation = rig_;
        f.boneName = bone;
        followers_.push_back(&f);
        return o;
    };
    for (size_t g = 0; g < kGripPoints.size(); ++g) {
        const GripPoint& point = kGripPoints[g];
        GameObject& held =
            world.CreateObject("Weapon", &follower(point.bone, point.behind ? 0.02f : -0.02f).transform);
        // The grip's offset and turn sit on a child of the follower, so they stay relative to the
        // bone as the follower moves.
        held.transform.localPosition = point.position;
        held.transform.localEulerAngles = point.angles;
        weapons_[g] = &held.AddComponent<SpriteRenderer>();
        weapons_[g]->sortingOrder = point.behind ? kBackOrder : kFrontOrder;
    }
    hat_ = &follower("hat", -0.025f).AddComponent<SpriteRenderer>();
    hat_->sortingOrder = kHatOrder;
}

void DressedFighter::Dress(const Weapon* weapon, const Hat* hat) {
    // All grips are switched off first; otherwise changing from a pair of weapons to a single one
    // would leave the second hand's showing.
    for (SpriteRenderer* r : weapons_) r->SetEnabled(false);
    if (weapon && weapon->sprite && weapon->category)
        for (size_t g : GripsOf(*weapon->category)) {
            weapons_[g]->sprite = weapon->sprite;
            weapons_[g]->SetEnabled(true);
        }
    // The first hat stands for none.
    hat_->SetEnabled(hat && hat->index != 0 && hat->sprite);
    if (hat) hat_->sprite = hat->sprite;
}

void DressedFighter::Pose(const Animation& animation, float time) {
    // Setting the animation anew for each pose makes time a moment counted from its start, not a
    // step from the last pose. The followers come last because they need the bones' new places.
    rig_->state.SetAnimation(animation.name, false);
    rig_->state.Update(time);
    rig_->UpdatePose();
    for (BoneFollower* f : followers_) f->Follow();
}

// The weapons and the hat hang below the figure's object, so they are hidden and shown with it.
void DressedFighter::SetVisible(bool visible) { rig_->gameObject().SetActive(visible); }

}  // namespace rt
