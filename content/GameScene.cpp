/*
 * Assembles the game scene as one inactive object tree and then activates it. A single SceneParts
 * value passes through the builders, each free to read what earlier ones stored and add its own
 * pieces. BuildManagers sits in the middle: it needs the camera, fighter, train and interface
 * parts already made, and it stores the managers for the builders after it. Lighting and the audio
 * listener are set last, before activation.
 */
#include "content/GameScene.h"

#include "combat/CharacterManager.h"
#include "combat/InputManager.h"
#include "combat/NpcManager.h"
#include "content/scene/SceneParts.h"
#include "content/scene/Sounds.h"
#include "core/EndlessManager.h"
#include "core/SceneManager.h"
#include "engine/res/Resources.h"
#include "economy/ItemManager.h"
#include "economy/LeaderboardsManager.h"
#include "economy/MonetizationManager.h"
#include "economy/StatManager.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/audio/AudioSystem.h"
#include "platform/ADManager.h"
#include "sound/AudioManager.h"
#include "sound/MyAudioManager.h"
#include "story/MissionManager.h"
#include "story/StoryManager.h"
#include "story/TutorialManager.h"
#include "ui/MenuManager.h"
#include "ui/ScreenshotManager.h"
#include "world/TestMovement.h"
#include "world/TrainManager.h"

namespace rt {

namespace {

void SetUpLighting(World& world, const SceneParts& p) {
    // Both systems are looked up and may be absent; a world without rendering or audio still gets
    // its scene, just without these settings.
    if (auto* render = world.System<RenderSystem>()) {
        render->clearColor = Color::Hex(0x070B1E);
        render->lighting.ambient = Color{0.78f, 0.8f, 0.95f, 1};
        render->lighting.fog = true;
        render->lighting.fogColor = Color::Hex(0x2A2F55);
        // The weather steers the density between 0.05 and 0.1; distances count a fifth, so
        // the near world stays clear and the mountains stand in layers of haze.
        render->lighting.fogDensity = 0.05f;
        render->lighting.fogDistanceScale = 0.2f;
    }
    // Dereferences the camera part, so this function can run only after a builder has created it.
    if (auto* audio = world.System<AudioSystem>()) audio->SetListener(&p.camera->transform());
}

// Copies pointers out of the parts as they are now. A part created after this call would leave its
// field here holding the old value, so the play area, interface and settings have to be built
// first.
void BuildManagers(SceneParts& p) {
    World& world = p.world;
    GameObject& managers = world.CreateObject("Managers", p.root);
    // Start order matters: the scene reads its stored flags before the sound asks for them.
    auto& scene = managers.AddComponent<SceneManager>();
    auto& npcs = managers.AddComponent<NpcManager>();
    managers.AddComponent<EndlessManager>();
    // These managers are stored in the parts as well as added, so that later builders can reach
    // them while the tree is still inactive.
    p.items = &managers.AddComponent<ItemManager>();
    p.money = &managers.AddComponent<MonetizationManager>();
    p.stats = &managers.AddComponent<StatManager>();
    managers.AddComponent<LeaderboardsManager>();
    managers.AddComponent<StoryManager>();
    p.tutorialManager = &managers.AddComponent<TutorialManager>();
    p.missions = &managers.AddComponent<MissionManager>();
    p.menuManager = &managers.AddComponent<MenuManager>();
    p.screenshots = &managers.AddComponent<ScreenshotManager>();

    GameObject& sound = world.CreateObject("Sound", p.root);
    sound.AddComponent<MyAudioManager>();
    auto& audio = sound.AddComponent<AudioManager>();
    AssignSounds(audio);
    audio.soundToggle = p.soundToggle;
    audio.musicToggle = p.musicToggle;
    // NpcManager::BloodOn treats a null toggle as on, so leaving this unset would ignore the
    // player's setting without any error.
    npcs.bloodToggler = p.bloodToggle;
    p.money->notifToggle = p.notifToggle;

    // Handed over directly because NpcManager::instance is set in Awake, which has not run yet.
    p.character->npcManager = &npcs;
    p.trainManager->playerObject = p.player;
    p.trainManager->cameraTransform = &p.camera->transform();

    scene.headingAnim = p.heading;
    scene.fadeAnim = p.fader;
    scene.menu = p.menu;
    scene.ambientLight = p.ambientLight;
    scene.playerObject = p.player;
    scene.chaserObject = p.chaser;
    scene.trainManager = p.trainManager;
    scene.trainMover = p.trainMover;
    // Takes the address of a member, so the mover must exist by now; most of the neighbouring
    // fields are plain pointer copies.
    scene.mover = &p.mover->transform;
    scene.ground = p.ground;
    scene.groundCollider = p.groundCollider;
    scene.shineImage = p.shine;
    scene.coinsText = p.coinsText;
    scene.pointsText = p.pointsText;
    scene.beltImage = p.beltImage;
    scene.beltAltImage = p.beltAltImage;
    scene.beltRadial = p.beltRadial;
    scene.ui2 = p.ui2;
    scene.cam = p.camera;
    scene.shaker = p.rig;
    scene.shakePreset = p.shakePreset;
    scene.treeRepeaters = p.treeRepeaters;
    scene.starHolder = p.starHolder;
    scene.starTemplate = "Prefabs/Star";
    scene.starCount = 140;
    scene.starWidth = 70;
    scene.starHeight = 18;
}

}  // namespace

void BuildGameScene(World& world) {
    // Built inactive and switched on at the end: every reference is in place before any Awake.
    GameObject& root = world.CreateObject("Scene");
    // Has to come before any component is added, or those components could wake while their
    // references are still empty.
    root.SetActive(false);
    SceneParts parts(world, root.transform, DefaultAssetRoot());
    // Taps are read before anything else updates, so a tap moves the fighter in its own frame.
    world.CreateObject("Input", &root.transform).AddComponent<InputManager>();
    BuildPlayArea(parts);
    BuildBackdrop(parts);
    BuildInterface(parts);
    BuildMainMenu(parts);
    BuildSettings(parts);
    BuildWeather(parts);
    // Moving this call earlier would dereference parts that are not set, such as the character and
    // train manager; moving it later would leave builders that use the stored managers with none.
    BuildManagers(parts);
    BuildEquipment(parts);
    BuildStatistics(parts);
    BuildStoryBoxes(parts);
    BuildAwardPanel(parts);
    BuildItemMenu(parts);
    BuildPauseMenu(parts);
    BuildMissionPanel(parts);
    BuildScreenshots(parts);
    BuildEnemies(parts);
    BuildTutorial(parts);
    BuildCoins(parts);
    BuildGameOverPanels(parts);
    BuildPlatformBridge(parts);
    BuildMotions(parts);
    SetUpLighting(world, parts);
    root.SetActive(true);
}

}  // namespace rt
