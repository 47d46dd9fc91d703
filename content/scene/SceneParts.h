#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/scene/World.h"

namespace rt {

class AmbientLight;
class Animator;
class Button;
class Camera;
class CameraRig;
class CanvasGroup;
class MenuItemPanel;
class MenuManager;
class MenuToggle;
class MissionManager;
class ScreenshotManager;
class TutorialManager;
class CharacterManager;
class ObjectRepeater;
class ParticleSystem;
class SkeletonAnimation;
class SkeletonData;
class MonetizationManager;
class MountainGenerator;
class ItemManager;
class LeaderboardsManager;
class StatManager;
class Text;
class TestMovement;
class TrainManager;
class UiImage;
struct ShakePreset;

// Everything the scene's builders make that the managers are wired to.
struct SceneParts {
    SceneParts(World& w, Transform& sceneRoot, std::filesystem::path assets)
        : world(w), root(&sceneRoot), assetsDir(std::move(assets)) {}

    World& world;
    Transform* root = nullptr;
    std::filesystem::path assetsDir;  // where the authored data is read from

    // The play area: everything on the train travels inside the mover's frame.
    GameObject* mover = nullptr;
    GameObject* train = nullptr;
    TestMovement* trainMover = nullptr;
    TrainManager* trainManager = nullptr;
    GameObject* player = nullptr;
    SkeletonAnimation* playerRig = nullptr;
    CharacterManager* character = nullptr;
    GameObject* chaser = nullptr;
    Camera* camera = nullptr;
    CameraRig* rig = nullptr;
    const ShakePreset* shakePreset = nullptr;
    GameObject* ground = nullptr;
    Component* groundCollider = nullptr;
    std::shared_ptr<const SkeletonData> fighterData;

    // The backdrop.
    AmbientLight* ambientLight = nullptr;
    MountainGenerator* nearestRange = nullptr;
    Transform* starHolder = nullptr;
    std::vector<ObjectRepeater*> treeRepeaters;

    // The interface.
    Animator* heading = nullptr;
    Animator* fader = nullptr;
    Animator* menu = nullptr;
    Button* playButton = nullptr;
    UiImage* shine = nullptr;
    Text* pointsText = nullptr;
    Text* coinsText = nullptr;
    UiImage* beltImage = nullptr;
    UiImage* beltAltImage = nullptr;
    GameObject* beltRadial = nullptr;
    GameObject* ui2 = nullptr;

    // The main menu's tabs: their contents are built into these.
    Transform* settingsTab = nullptr;
    Transform* statisticsTab = nullptr;
    Transform* itemsTab = nullptr;
    Transform* leaderboardsTab = nullptr;  // its content is built by BuildLeaderboards
    CanvasGroup* menuCanvas = nullptr;
    std::vector<MenuItemPanel*> menuPanels;
    MenuManager* menuManager = nullptr;  // its pause menu is built by BuildPauseMenu

    // The settings toggles, on the settings tab.
    MenuToggle* soundToggle = nullptr;
    MenuToggle* musicToggle = nullptr;
    MenuToggle* bloodToggle = nullptr;
    MenuToggle* weatherToggle = nullptr;
    MenuToggle* notifToggle = nullptr;

    TutorialManager* tutorialManager = nullptr;  // its lessons are built by BuildTutorial
    ItemManager* items = nullptr;                // its equipment is built by BuildEquipment
    StatManager* stats = nullptr;                // its page is built by BuildStatistics
    MonetizationManager* money = nullptr;  // its coin and panels are built by BuildCoins/BuildGameOverPanels
    MissionManager* missions = nullptr;    // its panel is built by BuildMissionPanel
    ScreenshotManager* screenshots = nullptr;  // its camera and thumbnail are built by BuildScreenshots
    LeaderboardsManager* leaderboards = nullptr;  // its screen is built by BuildLeaderboards
};

void BuildPlayArea(SceneParts& parts);
void BuildBackdrop(SceneParts& parts);
void BuildInterface(SceneParts& parts);
void BuildEnemies(SceneParts& parts);
void BuildSettings(SceneParts& parts);
void BuildWeather(SceneParts& parts);
void BuildMotions(SceneParts& parts);
void BuildTutorial(SceneParts& parts);
void BuildCoins(SceneParts& parts);
void BuildGameOverPanels(SceneParts& parts);
void BuildPlatformBridge(SceneParts& parts);
void BuildEquipment(SceneParts& parts);
void BuildStatistics(SceneParts& parts);
void BuildStoryBoxes(SceneParts& parts);
void BuildAwardPanel(SceneParts& parts);
void BuildItemMenu(SceneParts& parts);
void BuildMainMenu(SceneParts& parts);
void BuildPauseMenu(SceneParts& parts);
void BuildMissionPanel(SceneParts& parts);
void BuildScreenshots(SceneParts& parts);
void BuildLeaderboards(SceneParts& parts);

}  // namespace rt
