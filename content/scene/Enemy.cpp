/*
 * Registers a template that assembles a complete enemy and points the NPC manager at it.
 * BuildEnemies obtains the skeleton data and art once; BuildEnemy then runs for each object made
 * from the template, adding rig, ragdoll and Npc first, then the bone followers that carry blood
 * and equipment, and last the hit marker. The Npc component collects pointers to these parts. The
 * holders and the marker canvas are created before the manager receives their transforms.
 */
#include <memory>

#include "combat/CharacterManager.h"
#include "combat/FallTest.h"
#include "combat/HitMarkers.h"
#include "combat/Npc.h"
#include "combat/NpcManager.h"
#include "content/art/EnemyArt.h"
#include "content/scene/Blood.h"
#include "content/scene/FighterData.h"
#include "content/scene/SceneParts.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "ui/RelativeText.h"

namespace rt {

namespace {

// Enemies draw just behind the player (10); their equipment over them, blood over all.
constexpr int kEnemyOrder = 8;
constexpr int kEquipmentOrder = 9;
constexpr int kMarkerCanvasOrder = -1;  // under the HUD
constexpr int kArrowCopies = 3;         // per side: more blows than that never come in a row
constexpr float kMarkerHeight = 2.2f;   // above the head

// One set is shared by the enemies. The marker images take raw pointers into it, so it has to
// outlive them; the glow is passed on as a shared pointer.
struct EnemyArt {
    std::shared_ptr<const Sprite> disc = art::MarkerDisc();
    std::shared_ptr<const Sprite> ring = art::MarkerRing();
    std::shared_ptr<const Sprite> left = art::MarkerArrow(-1);
    std::shared_ptr<const Sprite> right = art::MarkerArrow(1);
    std::shared_ptr<const Sprite> glow = art::HatGlow();
};

// The object is parented as asked, but its BoneFollower ties it to a bone, so whatever hangs under
// it moves along. The follower keeps a plain pointer to the rig, which must live as long.
GameObject& Follower(World& world, Transform& parent, const char* name, SkeletonAnimation& rig,
                     const char* bone) {
    GameObject& o = world.CreateObject(name, &parent);
    auto& f = o.AddComponent<BoneFollower>();
    f.skeletonAnimation = &rig;
    f.boneName = bone;
    return o;
}

// A holder on a bone with the sprite renderer the equipment shows, hidden until worn.
SpriteRenderer& EquipmentSlot(World& world, Transform& parent, const char* name, SkeletonAnimation& rig,
                              const char* bone) {
    GameObject& holder = Follower(world, parent, name, rig, bone);
    GameObject& o = world.CreateObject("Sprite", &holder.transform);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sortingOrder = kEquipmentOrder;
    // The holder is switched off, not the sprite object, so showing the equipment means activating
    // the returned renderer's parent.
    holder.SetActive(false);
    return r;
}

UiImage& MarkerImage(World& world, Transform& parent, const char* name, const Sprite* sprite, Vec2 at,
                     Vec2 size, Color color) {
    GameObject& o = world.CreateObject(name, &parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(at);
    auto& image = o.AddComponent<UiImage>(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// The marker follows a point 2.2 units above the enemy's origin through RelativeText, while its
// images are laid out in interface units around its own centre.
HitMarkers& BuildMarker(World& world, GameObject& enemy, const EnemyArt& art) {
    GameObject& point = world.CreateObject("MarkerPoint", &enemy.transform);
    point.transform.localPosition = {0, kMarkerHeight, 0};

    GameObject& marker = world.CreateObject("Marker", &enemy.transform);
    marker.AddComponent<RectTransform>().sizeDelta = {120, 90};
    auto& group = marker.AddComponent<CanvasGroup>();
    group.interactable = false;
    group.blocksRaycasts = false;
    auto& follow = marker.AddComponent<RelativeText>();
    follow.target = &point;
    follow.fullChase = true;
    auto& markers = marker.AddComponent<HitMarkers>();
    markers.cGroup = &group;
    markers.relativeText = &follow;

    // Ring and disc share a centre; at 48 and 38 across, the ring reaches 5 units beyond the disc
    // all round. Unlike the disc, the ring is not handed to HitMarkers.
    MarkerImage(world, marker.transform, "Ring", art.ring.get(), {0, 18}, {48, 48},
                Color{0.86f, 0.9f, 0.8f, 0.9f});
    markers.circle =
        &MarkerImage(world, marker.transform, "Circle", art.disc.get(), {0, 18}, {38, 38}, Color{0, 0, 0, 1});
    GameObject& row = world.CreateObject("Arrows", &marker.transform);
    auto& rowRect = row.AddComponent<RectTransform>();
    rowRect.sizeDelta = {200, 30};
    rowRect.SetAnchoredPosition({0, -22});
    const Vec2 arrow{36, 32};
    markers.leftTemplate =
        &MarkerImage(world, row.transform, "Left", art.left.get(), {0, 0}, arrow, Color::White());
    markers.rightTemplate =
        &MarkerImage(world, row.transform, "Right", art.right.get(), {0, 0}, arrow, Color::White());
    markers.leftTemplate->gameObject().SetActive(false);
    markers.rightTemplate->gameObject().SetActive(false);
    // Three passes, each making a left and a right copy, give six inactive arrows. Name, sprite
    // and tint come from the template, so changing it above changes the copies too.
    for (int i = 0; i < kArrowCopies; ++i) {
        for (UiImage* t : {markers.leftTemplate, markers.rightTemplate}) {
            UiImage& copy = MarkerImage(world, row.transform, t->gameObject().name.c_str(), t->sprite, {0, 0},
                                        arrow, t->color);
            copy.gameObject().SetActive(false);
            (t == markers.leftTemplate ? markers.leftCopies : markers.rightCopies).push_back(&copy);
        }
    }
    return markers;
}

// The rig has to exist before the followers, which point to it, and the hat slot before the glow,
// which hangs on its holder.
GameObject& BuildEnemy(World& world, Transform* parent, const std::shared_ptr<const SkeletonData>& data,
                       const EnemyArt& art) {
    GameObject& enemy = world.CreateObject("Enemy", parent);
    enemy.tag = "Npc";  // the landing collider knows the body parts by their parent's tag
    auto& rig = enemy.AddComponent<SkeletonAnimation>(data);
    rig.sortingOrder = kEnemyOrder;
    rig.state.SetAnimation("FistRun", true);
    auto& ragdoll = enemy.AddComponent<Ragdoll>();
    auto& npc = enemy.AddComponent<Npc>();
    npc.rig = &rig;
    npc.ragdoll = &ragdoll;

    // Blood homes are named after their bones: the ragdoll's part of that name takes them on.
    GameObject& torso = Follower(world, enemy.transform, "torso", rig, "torso");
    GameObject& neck = Follower(world, enemy.transform, "neck", rig, "neck");
    npc.head = &Follower(world, enemy.transform, "Head", rig, "head");
    npc.bloodTransform = &torso.transform;
    npc.bloodBurstTransform = &neck.transform;
    // Places and angles are stored on the Npc first and then read for the two emitters below, so
    // both start out in agreement.
    npc.bloodPos = {0.25f, 0, -0.05f};
    npc.bloodRotation = {0, 0, 0};
    npc.bloodBurstPos = {0.04f, 0, -0.05f};
    npc.bloodBurstRotation = {0, 0, 90};
    npc.blood =
        &BloodEmitter(world, torso.transform, "Blood", npc.bloodPos, npc.bloodRotation, 45, 80, {2, 5});
    npc.bloodBurst = &BloodEmitter(world, neck.transform, "BloodBurst", npc.bloodBurstPos,
                                   npc.bloodBurstRotation, 30, 40, {3, 7});
    npc.fatalityBlood1 = &BloodEmitter(world, neck.transform, "FatalityBlood1", {0.05f, 0.03f, -0.05f},
                                       {0, 0, 30}, 60, 25, {4, 8});
    npc.fatalityBlood2 = &BloodEmitter(world, torso.transform, "FatalityBlood2", {0.3f, 0, -0.05f},
                                       {0, 0, -30}, 40, 50, {2, 6});

    npc.hatSprite = &EquipmentSlot(world, enemy.transform, "HatHolder", rig, "hat");
    // The hat renderer sits on the inner sprite object, so its parent is the holder on the hat
    // bone. Hung there, the glow moves with the hat and is hidden with the holder, yet can be
    // switched off alone.
    GameObject& glow =
        world.CreateObject("HatGlow", &npc.hatSprite->transform().Parent()->gameObject().transform);
    glow.transform.localPosition = {0, 0.12f, 0.01f};
    auto& glowRenderer = glow.AddComponent<SpriteRenderer>();
    glowRenderer.sprite = art.glow;
    // Order 7 puts the glow behind the body at 8 and the hat at 9.
    glowRenderer.sortingOrder = kEnemyOrder - 1;
    glowRenderer.lit = false;
    glow.SetActive(false);
    npc.hatGlow = &glow;
    npc.weapon1Sprite = &EquipmentSlot(world, enemy.transform, "Weapon1Holder", rig, "weapon1");
    npc.weapon2Sprite = &EquipmentSlot(world, enemy.transform, "Weapon2Holder", rig, "weapon2");
    npc.weapon2hSprite = &EquipmentSlot(world, enemy.transform, "Weapon2hHolder", rig, "weapon2h");
    npc.hitMarkers = &BuildMarker(world, enemy, art);
    return enemy;
}

}  // namespace

void BuildEnemies(SceneParts& p) {
    World& world = p.world;
    // Data already loaded for the scene is reused; otherwise it is loaded from the assets folder.
    auto data = p.fighterData ? p.fighterData : LoadFighterData(p.assetsDir);
    auto art = std::make_shared<const EnemyArt>();
    // The lambda holds its own shared pointers, keeping data and art alive while the template is
    // registered. Capturing by reference would leave it with locals that are gone once this
    // function returns.
    world.RegisterTemplate("Prefabs/Enemy", [data, art](World& w, Transform* parent) -> GameObject& {
        return BuildEnemy(w, parent, data, *art);
    });

    // Pool and active holders sit at the travelling frame's origin: enemies' local positions
    // are the frame's, like the fighter's.
    GameObject& pool = world.CreateObject("EnemyPool", &p.mover->transform);
    GameObject& active = world.CreateObject("Enemies", &p.mover->transform);
    GameObject& markers = world.CreateObject("EnemyMarkers", p.root);
    markers.AddComponent<Canvas>().sortingOrder = kMarkerCanvasOrder;
    if (p.ground) p.ground->AddComponent<FallTest>();

    // Without a character or manager, the template and holders still exist but nothing is wired to
    // them.
    NpcManager* npcs = p.character ? p.character->npcManager : nullptr;
    if (!npcs) return;
    npcs->npcTemplate = "Prefabs/Enemy";
    npcs->poolTransform = &pool.transform;
    npcs->activeTransform = &active.transform;
    npcs->uiTransform = &markers.transform;
}

}  // namespace rt
