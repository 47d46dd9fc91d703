/*
 * Builds the part of the scene that travels: a moving frame holding the train, the rail, the roof
 * collider, the player and the camera. Positions under the mover are local to it, so its motion
 * carries them all, while the train has a second movement of its own within that frame. Each step
 * stores what it made in the shared scene parts for later steps and other builders. The order
 * matters: the mover comes before everything, the fighter data before the player's skeleton, and
 * the player before the camera, which follows the chaser made with the player.
 */
#include <array>

#include "combat/CharacterManager.h"
#include "content/art/SceneArt.h"
#include "content/scene/Blood.h"
#include "content/scene/FighterData.h"
#include "content/scene/SceneParts.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/camerarig/CameraRig.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "world/TestMovement.h"
#include "world/TrainManager.h"

namespace rt {

namespace {


// Sorting orders of the world: back to front.
constexpr int kTrainOrder = 0;
// Drawn over the carriage body at 0 and behind the player at 10.
constexpr int kWindowOrder = 1;
constexpr int kPlayerOrder = 10;

// Lives as long as the program, because the scene parts keep a pointer to it.
const ShakePreset kHitShake{{0.25f, 0.2f}, 0.35f, 30};

// Leaves the carriage at the train's origin; placing it is up to the caller. The body and light
// sprites are shared, so all seven carriages use the same two images.
GameObject& MakeCarriage(World& world, Transform& train, const char* name,
                         const std::shared_ptr<const Sprite>& body, const std::shared_ptr<const Sprite>& light) {
    GameObject& carriage = world.CreateObject(name, &train);
    // The five window lights come first: the train manager finds them as children 0 to 4.
    for (int i = 0; i < 5; ++i) {
        GameObject& w = world.CreateObject("Window", &carriage.transform);
        // Spaces the lights 0.56 apart from the left: x runs from -2.82 for the first to -0.58 for
        // the fifth.
        w.transform.localPosition = {-2.82f + 0.56f * static_cast<float>(i), 0.8f, 0};
        auto& r = w.AddComponent<SpriteRenderer>();
        r.sprite = light;
        r.sortingOrder = kWindowOrder;
        r.lit = false;  // lamps glow whatever the light outside
    }
    auto& r = carriage.AddComponent<SpriteRenderer>();
    r.sprite = body;
    r.sortingOrder = kTrainOrder;
    return carriage;
}

void BuildTrain(SceneParts& p) {
    World& world = p.world;
    GameObject& train = world.CreateObject("Train", &p.mover->transform);
    // The train comes in from the left while the scene arrives.
    train.transform.localPosition = {-5, 0, CharacterManager::fighterDepth};
    p.train = &train;
    // Moves the train relative to the mover, and so relative to the player and camera, who share
    // that frame. Kept in the scene parts so that it can be controlled after building.
    auto& mover = train.AddComponent<TestMovement>();
    mover.move = true;
    mover.speed = 1;
    p.trainMover = &mover;

    auto body = art::Carriage();
    auto light = art::WindowLight();
    GameObject& centre = MakeCarriage(world, train.transform, "Carriage", body, light);
    centre.transform.localPosition = {1.65f, 0, 0};  // the fighter stands mid-carriage
    auto& manager = train.AddComponent<TrainManager>();
    manager.centerVagonObject = &centre;
    // These six get no position here, unlike the centre carriage; they are handed to the manager
    // still at the train's origin.
    for (int i = 0; i < 6; ++i)
        manager.trainVagonObjects.push_back(&MakeCarriage(world, train.transform, "Carriage", body, light));
    manager.SetEnabled(false);  // the scene switches it on when the train has arrived
    p.trainManager = &manager;

    // The rail stays under the fighters however far the train travels.
    GameObject& rail = world.CreateObject("Rail", &p.mover->transform);
    rail.transform.localPosition = {0, 0.02f, CharacterManager::fighterDepth};
    auto& r = rail.AddComponent<SpriteRenderer>();
    r.sprite = art::Rail(600);
    // One below the carriages, so their bodies cover the rail where they overlap.
    r.sortingOrder = kTrainOrder - 1;
}

void BuildPlayer(SceneParts& p) {
    World& world = p.world;
    GameObject& player = world.CreateObject("Player", &p.mover->transform);
    player.tag = "Player";
    player.transform.localPosition = {0, CharacterManager::fighterHeight, CharacterManager::fighterDepth};
    p.player = &player;
    // Needs p.fighterData to be loaded already.
    auto& rig = player.AddComponent<SkeletonAnimation>(p.fighterData);
    rig.sortingOrder = kPlayerOrder;
    rig.state.SetAnimation("FistIdle", true);
    p.playerRig = &rig;
    auto& ragdoll = player.AddComponent<Ragdoll>();

    GameObject& head = world.CreateObject("Head", &player.transform);
    auto& follower = head.AddComponent<BoneFollower>();
    follower.skeletonAnimation = &rig;
    // Must match a bone name in the fighter data for the head object to track it.
    follower.boneName = "head";

    auto& character = player.AddComponent<CharacterManager>();
    character.rig = &rig;
    character.ragdoll = &ragdoll;
    character.head = &head;
    character.blood1 = &BloodEmitter(world, player.transform, "Blood", {0, 1.3f, -0.05f}, {}, 40, 70, {2, 5});
    character.blood2 = &BloodEmitter(world, player.transform, "BloodBurst", {0, 1.5f, -0.05f}, {}, 25, 70, {2, 5});
    p.character = &character;

    // The camera follows this child instead of the player itself. It starts at the player's origin
    // and moves along with the player, yet can be shifted to steer the view without moving the
    // fighter.
    GameObject& chaser = world.CreateObject("Chaser", &player.transform);
    chaser.transform.localPosition = {0, 0, 0};
    p.chaser = &chaser;
}

void BuildGround(SceneParts& p) {
    // The roof the bodies of the attract mode land on; runs switch its collider off.
    GameObject& ground = p.world.CreateObject("Ground", &p.mover->transform);
    ground.tag = "Ground";
    ground.transform.localPosition = {0, CharacterManager::fighterHeight, CharacterManager::fighterDepth};
    auto& body = ground.AddComponent<Rigidbody2D>();
    // Kinematic, so gravity and landing bodies do not push the roof away.
    body.bodyType = BodyType::Kinematic;
    auto& collider = ground.AddComponent<BoxCollider2D>();
    collider.size = {60, 0.4f};
    // Lowers the box by half its 0.4 height, which puts its top edge at the object's origin, level
    // with the player's own position.
    collider.offset = {0, -0.2f};
    p.ground = &ground;
    p.groundCollider = &collider;
}

void BuildCamera(SceneParts& p) {
    GameObject& cam = p.world.CreateObject("Main Camera", &p.mover->transform);
    cam.transform.localPosition = {0, CharacterManager::fighterHeight - 1, -9};
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 50;
    camera.farClipPlane = 500;
    p.camera = &camera;
    auto& rig = cam.AddComponent<CameraRig>();
    // Dereferences the chaser, so BuildPlayer must have run before.
    rig.followTarget = &p.chaser->transform;
    rig.followSharpness = 5;
    p.rig = &rig;
    p.shakePreset = &kHitShake;
}

}  // namespace

void BuildPlayArea(SceneParts& p) {
    GameObject& mover = p.world.CreateObject("Mover", p.root);
    mover.transform.SetPosition({0, 3, -10});
    auto& travel = mover.AddComponent<TestMovement>();
    travel.move = true;
    travel.speed = 1;
    p.mover = &mover;
    p.fighterData = LoadFighterData(p.assetsDir);
    BuildTrain(p);
    BuildGround(p);
    BuildPlayer(p);
    BuildCamera(p);
}

}  // namespace rt
