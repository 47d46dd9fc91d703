/*
 * Hangs the player's gear on his animated rig and hands every piece to the ItemManager. Each entry
 * of kGripPoints yields one weapon assembly (body, box, glow, trail), stored at the same index in
 * each of the manager's arrays, so one index means one grip everywhere. The hat and the belt
 * follow bones of the same rig. Weapon and hat sprites are left unset here. The player, his rig,
 * the mover and the manager must exist in SceneParts before BuildEquipment runs; the ambient light
 * may be null.
 */
#include "content/art/ItemsArt.h"
#include "content/art/SceneArt.h"
#include "content/fighter/Grips.h"
#include "content/scene/SceneParts.h"
#include "economy/ItemManager.h"
#include "world/AmbientLight.h"
#include "economy/KungfuBelt.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/WeaponTrail.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace rt {

namespace {

constexpr const char* kBeltTemplate = "Prefabs/Belt";

// The fighter is drawn at order 10: the second hand's weapon behind him, the rest in front.
constexpr int kBackOrder = 9;
constexpr int kFrontOrder = 11;
constexpr int kHatOrder = 12;

// Ties a new child of `parent` to a bone of the rig. The follower keeps the rig's address, so the
// rig must outlive the object. Larger depth lies farther back: 0.02 puts a weapon behind the
// fighter, -0.02 in front.
GameObject& Follower(World& world, Transform& parent, const char* name, SkeletonAnimation& rig,
                     const char* bone, float depth) {
    GameObject& o = world.CreateObject(name, &parent);
    o.transform.localPosition = {0, 0, depth};
    auto& follower = o.AddComponent<BoneFollower>();
    follower.skeletonAnimation = &rig;
    follower.boneName = bone;
    return o;
}

void BuildGrip(SceneParts& p, ItemManager& items, size_t grip, const std::shared_ptr<const Sprite>& glowArt) {
    World& world = p.world;
    const GripPoint& g = kGripPoints[grip];
    const int order = g.behind ? kBackOrder : kFrontOrder;
    GameObject& follow =
        Follower(world, p.player->transform, g.bone, *p.playerRig, g.bone, g.behind ? 0.02f : -0.02f);
    GameObject& attach = world.CreateObject("Attach", &follow.transform);
    items.itemParents[grip] = &attach.transform;

    GameObject& weapon = world.CreateObject("Weapon", &attach.transform);
    // The grip's offset and angles go on the weapon, not on Attach, so Attach keeps to the bone
    // while the weapon sits at its own angle under it.
    weapon.transform.localPosition = g.position;
    weapon.transform.localEulerAngles = g.angles;
    auto& renderer = weapon.AddComponent<SpriteRenderer>();
    renderer.sortingOrder = order;
    items.weaponSpriteRenderers[grip] = &renderer;
    // Held, the body rests; thrown, it falls onto the roof and never hits a fighter.
    auto& body = weapon.AddComponent<Rigidbody2D>();
    body.SetSimulated(false);
    items.rigidBodies[grip] = &body;
    auto& box = weapon.AddComponent<BoxCollider2D>();
    // Centred at 0.35 and 0.7 long, the box runs from x = 0 to x = 0.7: it starts at the weapon's
    // origin and covers one side of it.
    box.size = {0.7f, 0.08f};
    box.offset = {0.35f, 0};
    box.material = {0.6f, 0.2f, 1, CollisionCategory::Ragdoll, CollisionCategory::Default};

    GameObject& glow = world.CreateObject("Glow", &weapon.transform);
    auto& glowRenderer = glow.AddComponent<SpriteRenderer>();
    glowRenderer.sprite = glowArt;
    // Same sorting order as the blade, so only the small depth offset below decides which of the
    // two is in front.
    glowRenderer.sortingOrder = order;
    glowRenderer.lit = false;
    glow.transform.localPosition = {0, 0, 0.005f};  // behind the blade
    items.weaponGlows[grip] = &glowRenderer;

    GameObject& trailObject = world.CreateObject("Trail", &weapon.transform);
    auto& trail = trailObject.AddComponent<WeaponTrail>();
    trail.color = Color{art::kAccent.r, art::kAccent.g, art::kAccent.b, 0.35f};
    trail.sortingOrder = order;
    trail.lit = false;
    trail.space = &p.mover->transform;  // the arc as seen on the roof, not smeared by the train's travel
    items.weaponTrails[grip] = &trail;
}

// Serves both as the template's factory and for the player's own belt. The follower gets its bone
// here but no rig, so whoever makes a belt has to set skeletonAnimation, as BuildEquipment does.
GameObject& MakeBelt(World& world, Transform* parent) {
    GameObject& belt = world.CreateObject("Belt", parent);
    belt.transform.localPosition = {0, 0, -0.015f};
    auto& worn = belt.AddComponent<KungfuBelt>();
    worn.boneFollower = &belt.AddComponent<BoneFollower>();
    worn.boneFollower->boneName = "belt";
    // Files each renderer in the list it is given: band and tails in mainSrs, stripes in altSrs,
    // so the two groups can be handled apart.
    auto piece = [&](const char* name, std::shared_ptr<const Sprite> sprite,
                     std::vector<SpriteRenderer*>& into) {
        GameObject& o = world.CreateObject(name, &belt.transform);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = std::move(sprite);
        r.sortingOrder = kFrontOrder;
        into.push_back(&r);
    };
    piece("Band", art::WornBeltBand(), worn.mainSrs);
    piece("Tails", art::WornBeltTails(), worn.mainSrs);
    piece("Stripes", art::WornBeltStripes(), worn.altSrs);
    return belt;
}

}  // namespace

void BuildEquipment(SceneParts& p) {
    World& world = p.world;
    ItemManager& items = *p.items;
    items.rig = p.playerRig;
    items.sprites = &art::ItemSprites();

    const auto glowArt = art::WeaponGlow();
    for (size_t grip = 0; grip < kGripPoints.size(); ++grip) BuildGrip(p, items, grip, glowArt);
    // The day/night lighting owns the glows' opacity.
    if (p.ambientLight) p.ambientLight->playerGlows.assign(items.weaponGlows.begin(), items.weaponGlows.end());

    // At -0.025 and order 12 the hat lies in front of the front-hand weapons at -0.02 and order
    // 11.
    GameObject& hat = Follower(world, p.player->transform, "Hat", *p.playerRig, "hat", -0.025f);
    auto& hatRenderer = hat.AddComponent<SpriteRenderer>();
    hatRenderer.sortingOrder = kHatOrder;
    items.hatRenderer = &hatRenderer;

    world.RegisterTemplate(kBeltTemplate,
                           [](World& w, Transform* parent) -> GameObject& { return MakeBelt(w, parent); });
    GameObject& belt = MakeBelt(world, &p.player->transform);
    items.kungfuBelt = belt.GetComponent<KungfuBelt>();
    items.kungfuBelt->boneFollower->skeletonAnimation = p.playerRig;
    items.beltTemplate = kBeltTemplate;
    items.beltSprite = art::Belt();
}

}  // namespace rt
