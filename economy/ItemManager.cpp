/*
 * Owns the item catalogue at run time and dresses the fighter from it. Awake loads and indexes the
 * catalogue and restores the stored choice; Start defers the dressing until the story level is
 * known. After that currentWeapon and currentHat drive everything: the names of animations,
 * knock-back, which grips are visible, and which bodies are thrown and recovered. They point into
 * vectors inside catalog_, so those vectors must not grow or shrink once indexed. Ownership and
 * the worn items are kept in the world's key-value store.
 */
#include "economy/ItemManager.h"

#include <algorithm>
#include <cctype>

#include "core/SceneManager.h"
#include "economy/KungfuBelt.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/WeaponTrail.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/res/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"
#include "story/StoryManager.h"
#include "world/AmbientLight.h"

namespace rt {

// Set in Awake and cleared in OnDestroy; a null value means no manager is alive.
ItemManager* ItemManager::instance = nullptr;

namespace {

// Must equal what InstantiateWeapon builds for the first weapon of a category "Fist": the
// lower-case category id followed by index 0.
constexpr const char* kDefaultWeapon = "fist0";
constexpr const char* kDefaultHat = "hat0";
constexpr size_t kCachedComboSteps = 4;

std::string Lower(std::string text) {
    // The cast to unsigned char is required: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Bare fists and no hat: what the fighter wears when the catalogue cannot be read.
std::unique_ptr<ItemCatalog> BareCatalog() {
    // Meets the same guarantees as a parsed catalogue: one weapon in the first category and one
    // hat. The weapon gets no id because indexing makes it, while the hat's must be given.
    auto c = std::make_unique<ItemCatalog>();
    WeaponCategory& fist = c->weaponCategories.emplace_back();
    fist.id = "Fist";
    fist.categoryName = "Fist";
    fist.reach = 0.9f;
    fist.hitVectors = {{8, 6}, {9, 7}, {6, 10}, {12, 5}};
    fist.weapons.emplace_back().EnglishName = "Bare Fists";
    Hat& hat = c->hats.emplace_back();
    hat.id = kDefaultHat;
    hat.EnglishName = "No Hat";
    return c;
}

// The blade's ends marked by the picture's nine-slice border, measured from its pivot.
void MeasureBlade(const Sprite& s, Weapon& w) {
    // Pixels per world unit. For a 200 by 100 picture with pivot (100, 50) and border x 30, y 10,
    // z 20, w 5, the start is (180 - 100, 10 - 50) / 100 = (0.8, -0.4) and the end (30 - 100, 95 -
    // 50) / 100 = (-0.7, 0.45).
    const float ppu = 100;
    w.startPos = Vec2{(s.rect.width - s.border.z) - s.pivot.x, s.border.y - s.pivot.y} / ppu;
    w.endPos = Vec2{s.border.x - s.pivot.x, (s.rect.height - s.border.w) - s.pivot.y} / ppu;
}

}  // namespace

// The order matters: the ids can be looked up only after IndexCatalog has filled the maps.
// Afterwards currentWeapon and currentHat are not null, which the rest of the class relies on
// without checking.
void ItemManager::Awake() {
    instance = this;
    LoadCatalog();
    IndexCatalog();
    KeyValueStore& store = world().Store();
    const std::string weaponId = store.GetString("currentWeapon", kDefaultWeapon);
    currentWeapon = weaponsById.Find(weaponId);
    if (!currentWeapon) {
        LogWarning("items: stored weapon \"", weaponId, "\" is not in the catalogue; wearing the default");
        // Both front() calls hold because ParseItemCatalog refuses a catalogue without this weapon
        // and BareCatalog supplies one.
        currentWeapon = &catalog_->weaponCategories.front().weapons.front();
    }
    const std::string hatId = store.GetString("currentHat", kDefaultHat);
    currentHat = hatsById.Find(hatId);
    if (!currentHat) {
        LogWarning("items: stored hat \"", hatId, "\" is not in the catalogue; wearing the default");
        currentHat = &catalog_->hats.front();
    }
}

void ItemManager::Start() {
    // The unlock checks and the belt need the story level, which its manager restores in its
    // own Start: dress the fighter once every Start of this frame has run.
    Invoke(0, [this] { PutOnStoredItems(); }, "PutOnStoredItems");
    // The subscription id is kept because the callback captures this and has to be removed in
    // OnDestroy.
    if (rig)
        rigSubscription_ =
            rig->state.events.Subscribe([this](const TrackEntry& entry, const EventData& e) { OnRigEvent(entry, e); });
}

// Ownership is checked first, so that nothing locked is put on. Equipping does not save: a
// replacement chosen here leaves the stored choice alone, and it can be worn again once the level
// allows.
void ItemManager::PutOnStoredItems() {
    CheckIfCurrentItemsOwned();
    for (WeaponTrail* trail : weaponTrails)
        if (trail) trail->Init(false);
    EquipCurrentWeapon(false);
    EquipCurrentHat(false);
    // Has to follow EquipCurrentWeapon, which would otherwise put the category's own idle
    // animation back.
    if (rig && currentWeapon->id == kDefaultWeapon && currentHat->id == kDefaultHat)
        rig->state.SetAnimation("UnarmedIdle", true);
    UpdateBelt();
}

void ItemManager::OnDestroy() {
    // Without this the rig could call back into a destroyed manager.
    if (rig && rigSubscription_) rig->state.events.Unsubscribe(rigSubscription_);
    rigSubscription_ = 0;
    // A newer manager may have taken the slot already; it must not be cleared then.
    if (instance == this) instance = nullptr;
}

// [Catalogue]

void ItemManager::LoadCatalog() {
    const Resources defaults;
    const Resources& from = resources ? *resources : defaults;
    std::optional<std::string> text = from.LoadText(catalogName);
    // A missing text is turned into the same kind of failure as an unusable one, so a single
    // branch handles both.
    ParsedCatalog parsed = text ? ParseItemCatalog(*text) : ParsedCatalog{nullptr, "not found"};
    if (!parsed.catalog) {
        LogError("items: catalogue \"", catalogName, "\" unusable (", parsed.error, "); only bare fists and no hat");
        parsed.catalog = BareCatalog();
    }
    catalog_ = std::move(parsed.catalog);
}

// Starts from empty indexes and a zero count, so running it again does not add entries twice. One
// pass gives each weapon its id, ownership, sprite and numbers, and each category its animation
// names; a second pass does the hats.
void ItemManager::IndexCatalog() {
    weaponsById.Clear();
    hatsById.Clear();
    npcWeapons.clear();
    npcHats.clear();
    animationNames_.clear();
    itemCount = 0;
    int total = 0;
    for (size_t c = 0; c < catalog_->weaponCategories.size(); ++c) {
        WeaponCategory& category = catalog_->weaponCategories[c];
        category.index = static_cast<int>(c);
        const int count = static_cast<int>(category.weapons.size());
        for (int j = 0; j < count; ++j) {
            Weapon& weapon = category.weapons[static_cast<size_t>(j)];
            // NPCs get weapons without an unlock level that do not need both hands on one grip;
            // dual-wield families are allowed.
            if (weapon.unlockLevel == 0 && !category.twoHanded) npcWeapons.push_back(&weapon);
            // Must come before Add, because the weapon has no id until this call.
            InstantiateWeapon(category, weapon, j);
            // Position across all categories: with 3 weapons in the first category, the second
            // weapon of the next one gets 3 + 1 = 4.
            weapon.totalIndex = total + j;
            // Ids can clash without equal category ids, as case is dropped and the index is
            // appended: category "a1" index 0 and category "a" index 10 both give "a10". The later
            // one cannot be found by id.
            if (!weaponsById.Add(weapon)) LogWarning("items: weapon id \"", weapon.id, "\" is used twice; the first wins");
        }
        total += count;
        category.weaponCount = count;
        // Built once so that the getters can return references without making strings on each
        // call. One entry is added per category, so category.index is also the index here.
        AnimationNames& names = animationNames_.emplace_back();
        names.idle = category.id + "Idle";
        // Strikes name their combo step; a category has at least the four of the fist.
        const size_t steps = std::max<size_t>(kCachedComboSteps, category.hitVectors.size());
        for (size_t k = 0; k < steps; ++k) names.attacks.push_back(category.id + "Attack" + std::to_string(k));
    }
    for (size_t k = 0; k < catalog_->hats.size(); ++k) {
        Hat& hat = catalog_->hats[k];
        InstantiateHat(hat, static_cast<int>(k));
        // A hat refused here stays in the catalogue but cannot be found by id.
        if (!hatsById.Add(hat)) LogWarning("items: hat id \"", hat.id, "\" is used twice; the first wins");
        if (hat.unlockLevel == 0) npcHats.push_back(&hat);
    }
}

// Needs category.index to be set already, since the very first weapon is recognised by it. The id
// is stable only while the weapon keeps its place: moving it within its category changes the key
// its ownership is stored under.
void ItemManager::InstantiateWeapon(WeaponCategory& category, Weapon& weapon, int index) {
    weapon.index = index;
    weapon.category = &category;
    weapon.id = Lower(category.id) + std::to_string(index);
    // The default weapon is owned without a stored entry; the others need the exact text "true".
    weapon.isOwned = (category.index == 0 && index == 0) || world().Store().GetString(OwnedKey(weapon.id)) == "true";
    if (weapon.isOwned) ++itemCount;
    weapon.sprite = FindSprite("Items/Weapons/" + weapon.id);
    // Without a sprite, startPos and endPos keep their zero defaults.
    if (weapon.sprite) MeasureBlade(*weapon.sprite, weapon);
}

// The first hat plays the part of the default and is owned whatever the store says.
void ItemManager::InstantiateHat(Hat& hat, int index) {
    hat.index = index;
    hat.isOwned = index == 0 || world().Store().GetString(OwnedKey(hat.id)) == "true";
    if (hat.isOwned) ++itemCount;
    hat.sprite = FindSprite("Items/Hats/" + hat.id);
}

// Null when there is no sprite library or no such path; callers store that as an item without a
// picture.
std::shared_ptr<const Sprite> ItemManager::FindSprite(const std::string& path) const {
    if (!sprites) return nullptr;
    const std::shared_ptr<const Sprite>* found = sprites->Find(path);
    return found ? *found : nullptr;
}

// Does not ask whether the item is owned already: a second call would count it twice, so callers
// test isOwned first.
void ItemManager::Own(Item& item) {
    ++itemCount;
    item.isOwned = true;
    world().Store().SetString(OwnedKey(item.id), "true");
}

// Replaces a worn item that is not owned or not yet unlocked. The previous item is tried first,
// then the catalogue's default, which also becomes the previous one so that no locked item stays
// behind there.
void ItemManager::CheckIfCurrentItemsOwned() {
    if (!currentHat->IsOwned()) {
        if (previousHat && previousHat->IsOwned())
            currentHat = previousHat;
        else
            currentHat = previousHat = &catalog_->hats.front();
    }
    if (!currentWeapon->IsOwned()) {
        if (previousWeapon && previousWeapon->IsOwned())
            currentWeapon = previousWeapon;
        else
            currentWeapon = previousWeapon = &catalog_->weaponCategories.front().weapons.front();
    }
}

// [Names and knock-back]

const std::string& ItemManager::GetIdleString() const {
    // The cast to size_t turns a negative index into a huge one, so a single comparison covers
    // both ends.
    const WeaponCategory& category = *currentWeapon->category;
    if (static_cast<size_t>(category.index) < animationNames_.size())
        return animationNames_[static_cast<size_t>(category.index)].idle;
    // Both name getters share this buffer, so a reference to it holds its text only until the next
    // name is built this way.
    unusualName_ = category.id + "Idle";
    return unusualName_;
}

const std::string& ItemManager::GetAttackString(int comboIndex) const {
    const WeaponCategory& category = *currentWeapon->category;
    if (static_cast<size_t>(category.index) < animationNames_.size()) {
        const auto& attacks = animationNames_[static_cast<size_t>(category.index)].attacks;
        // Steps beyond the prepared names are built on demand: step 7 of "Fist" gives
        // "FistAttack7".
        if (comboIndex >= 0 && static_cast<size_t>(comboIndex) < attacks.size())
            return attacks[static_cast<size_t>(comboIndex)];
    }
    unusualName_ = category.id + "Attack" + std::to_string(comboIndex);
    return unusualName_;
}

Vec2 ItemManager::GetImpactVector(int comboNo) const {
    const auto& v = currentWeapon->category->hitVectors;
    // A step without a vector gives zero knock-back. With the bare fists of BareCatalog, step 2
    // gives (6, 10).
    if (comboNo < 0 || comboNo >= static_cast<int>(v.size())) return {};
    return {static_cast<float>(v[static_cast<size_t>(comboNo)].x),
            static_cast<float>(v[static_cast<size_t>(comboNo)].y)};
}

// [Equipping]

void ItemManager::ShowGrip(size_t grip, bool shown) {
    if (SpriteRenderer* r = weaponSpriteRenderers[grip]) r->gameObject().SetActive(shown);
}

// Fits one grip to a weapon: the glow goes to the middle of the blade and the trail is stretched
// between its ends. For ends (0.8, -0.4) and (-0.7, 0.45) the glow sits at (0.05, 0.025).
void ItemManager::HoldIn(size_t grip, const Weapon& weapon) {
    ShowGrip(grip, true);
    const Vec2 mid = (weapon.startPos + weapon.endPos) * 0.5f;
    if (SpriteRenderer* glow = weaponGlows[grip]) glow->transform().localPosition = {mid.x, mid.y, 0};
    if (WeaponTrail* trail = weaponTrails[grip]) {
        trail->StartPoint().localPosition = {weapon.startPos.x, weapon.startPos.y, 0};
        trail->EndPoint().localPosition = {weapon.endPos.x, weapon.endPos.y, 0};
        // Follows the placing of both end points, so the trail is initialised with this weapon's
        // blade.
        trail->Init(true);
    }
    if (SpriteRenderer* r = weaponSpriteRenderers[grip]) r->sprite = weapon.sprite;
}

// The glows' opacity belongs to the day/night lighting, which recolours them from this factor.
void ItemManager::SetGlowFactor(float factor) {
    AmbientLight* light = SceneManager::instance ? SceneManager::instance->ambientLight : nullptr;
    // In a scene without this lighting the factor is simply dropped.
    if (!light) return;
    light->glowFactor = factor;
    light->UpdatePlayerGlow();
}

// Brings animation, grips, trails and glow in line with currentWeapon; call it after each change
// of that pointer. Pass save as false when the choice is not the player's own.
void ItemManager::EquipCurrentWeapon(bool save) {
    DeactivateAllTrails();
    const std::string& idle = GetIdleString();
    // Skipped if this idle is already playing, so equipping a weapon of the same family does not
    // restart the loop.
    if (rig && rig->state.CurrentName() != idle) rig->state.SetAnimation(idle, true);
    float glowFactor = 0.4f;
    const WeaponCategory& category = *currentWeapon->category;
    // A category with both flags set counts as two-handed. DropItems and RecoverItems test in the
    // same order, so they handle the grips shown here.
    if (category.twoHanded) {
        ShowGrip(kSecondHand, false);
        ShowGrip(kMainHand, false);
        HoldIn(kTwoHanded, *currentWeapon);
    } else if (category.dualWield) {
        // Two glows are lit at once, so each gets half the factor of a single one.
        glowFactor = 0.2f;
        HoldIn(kSecondHand, *currentWeapon);
        HoldIn(kMainHand, *currentWeapon);
        ShowGrip(kTwoHanded, false);
    } else {
        ShowGrip(kSecondHand, false);
        HoldIn(kMainHand, *currentWeapon);
        ShowGrip(kTwoHanded, false);
    }
    DeactivateAllTrails();
    if (save) world().Store().SetString("currentWeapon", currentWeapon->id);
    SetGlowFactor(glowFactor);
}

void ItemManager::EquipCurrentHat(bool save) {
    if (hatRenderer) {
        // The sprite is assigned even for the default hat; disabling the renderer is what keeps it
        // off the fighter's head.
        hatRenderer->sprite = currentHat->sprite;
        // "hat0" is no hat at all; its picture serves the coin awards.
        hatRenderer->SetEnabled(currentHat->index != 0);
    }
    if (save) world().Store().SetString("currentHat", currentHat->id);
}

// [Trails]

void ItemManager::ToggleTrails(bool on) {
    for (WeaponTrail* trail : weaponTrails) {
        // Trails on hidden grips are skipped, so switching on affects only the weapon in use.
        if (!trail || !trail->gameObject().ActiveInHierarchy()) continue;
        if (on)
            trail->Activate();
        else
            trail->StopSmoothly(0.5f);
    }
}

void ItemManager::DeactivateAllTrails() {
    for (WeaponTrail* trail : weaponTrails) {
        if (!trail || !trail->IsActiveAndEnabled()) continue;
        trail->StopSmoothly(0);
        trail->UpdateFade();
        trail->Deactivate();
        return;
    }
}

// [Dropping and recovering]

void ItemManager::Throw(size_t grip, Vec2 impactVector, float spinSign) {
    Rigidbody2D* body = rigidBodies[grip];
    if (!body) return;
    Random& random = world().random;
    // Scatters the throw by up to 1 on each axis: an impact of (6, 10) leaves with x from 5 to 7
    // and y from 9 to 11.
    const float r1 = random.Range(-1.f, 1.f);
    const float r2 = random.Range(-1.f, 1.f);
    const int spin = random.Range(50, 200);
    // Free of the hand, the weapon keeps the pose it had in it.
    Transform& t = body->transform();
    // Both must be read before detaching. Once the parent is gone, local angles and scale are the
    // world ones, so writing these values back keeps the look the hand gave it.
    const Vec3 angles = t.EulerAngles();
    const Vec3 scale = t.LossyScale();
    t.SetParent(nullptr);
    t.localEulerAngles = angles;
    t.localScale = scale;
    body->SetSimulated(true);
    body->SetVelocity({impactVector.x + r1, impactVector.y + r2});
    // The sign sets the direction, so the two weapons of a dual wielder spin opposite ways.
    body->SetAngularVelocity(spinSign * static_cast<float>(spin));
}

// Throws just the grips in use: the two-handed one alone, or the main hand and, for dual wield,
// the second hand too.
void ItemManager::DropItems(Vec2 impactVector) {
    const WeaponCategory& category = *currentWeapon->category;
    if (category.twoHanded) {
        Throw(kTwoHanded, impactVector, -1);
        return;
    }
    Throw(kMainHand, impactVector, 1);
    if (category.dualWield) Throw(kSecondHand, impactVector, -1);
}

// Undoes DropItems. The grips are chosen from currentWeapon again, so it must still be of the
// category that was dropped; otherwise the thrown bodies would not be fetched.
void ItemManager::RecoverItems() {
    auto recover = [this](size_t grip, Vec3 position, Vec3 angles) {
        Rigidbody2D* body = rigidBodies[grip];
        if (!body) return;
        // Simulation stops and the motion is cleared before the body goes back to the hand, so it
        // neither drifts out of the grip nor starts its next throw with old speed.
        body->SetSimulated(false);
        body->SetVelocity({});
        body->SetAngularVelocity(0);
        Transform& t = body->transform();
        t.SetParent(itemParents[grip], false);
        t.localPosition = position;
        t.localEulerAngles = angles;
        t.localScale = {1, 1, 1};
    };
    const WeaponCategory& category = *currentWeapon->category;
    if (category.twoHanded) {
        // The two-handed grip has a resting pose of its own; the single-hand grips rest at zero.
        recover(kTwoHanded, {0.003f, 0, 0}, {0, 0, -2.55f});
        return;
    }
    recover(kMainHand, {}, {});
    if (category.dualWield) recover(kSecondHand, {}, {});
}

// [Belt]

void ItemManager::UpdateBelt() {
    if (beltTemplate.empty()) return;  // a scene without belts
    // The new belt must hang where the old one did, so its skeleton and parent are taken over
    // before the old object is destroyed.
    Ref<SkeletonAnimation> skeleton;
    Transform* parent = nullptr;
    if (kungfuBelt) {
        if (kungfuBelt->boneFollower) skeleton = kungfuBelt->boneFollower->skeletonAnimation;
        parent = kungfuBelt->transform().Parent();
        // Hidden first, so the old belt is not seen beside the new one should its destruction take
        // effect later.
        kungfuBelt->gameObject().SetActive(false);
        world().Destroy(kungfuBelt->gameObject());
        kungfuBelt = nullptr;
    }
    GameObject* made = world().Instantiate(beltTemplate, parent);
    if (!made) return;
    kungfuBelt = made->GetComponent<KungfuBelt>();
    if (!kungfuBelt) {
        LogError("items: belt template \"", beltTemplate, "\" has no belt on it");
        return;
    }
    // The template does not know this fighter's skeleton; the follower gets it from the belt just
    // replaced.
    if (kungfuBelt->boneFollower) kungfuBelt->boneFollower->skeletonAnimation = skeleton;
    const int level = StoryManager::instance ? StoryManager::instance->level : 0;
    // No belt has been earned yet. The object is kept, though hidden, because the next update
    // reads the skeleton and parent from it.
    if (level <= 0) {
        made->SetActive(false);
        return;
    }
    const int i = BeltIndex(level);
    made->SetActive(true);
    kungfuBelt->SetMainColor(beltColors[static_cast<size_t>(i)]);
    // A striped belt shows its main colour with black; a plain one gets the same colour twice.
    kungfuBelt->SetAltColor(IsStripedBelt(i) ? Color::Black() : beltColors[static_cast<size_t>(i)]);
}

// Ranks run from 0, no belt, to 16, black: rank 4 is plain green and rank 5 green with black.
// Other numbers get the shadow colour's name.
std::string ItemManager::LevelToBeltString(int level) {
    static const char* const kNames[] = {"无",  "白色", "黄色", "黄黑", "绿色", "绿黑", "紫色", "紫黑", "橙色",
                                         "橙黑", "蓝色", "蓝黑", "棕色", "棕黑", "红色", "红黑", "黑色"};
    if (level < 0 || level > 16) return "暗影色";
    return kNames[level];
}

// Starts at white, with no entry for "no belt", so colour i belongs to rank name i + 1. Colours
// repeat where a plain belt is followed by its striped form: entries 1 and 2 are both yellow, and
// UpdateBelt adds the black.
std::array<Color, 16> ItemManager::DefaultBeltColors() {
    const Color white = Color::Hex(0xF2F2F2), yellow = Color::Hex(0xF5D130), green = Color::Hex(0x3DAA4A),
                purple = Color::Hex(0x7D3FB5), orange = Color::Hex(0xF08A24), blue = Color::Hex(0x2F6FD6),
                brown = Color::Hex(0x7A4A26), red = Color::Hex(0xD12B2B), black = Color::Hex(0x111111);
    return {white, yellow, yellow, green, green, purple, purple, orange,
            orange, blue, blue, brown, brown, red, red, black};
}

}  // namespace rt
