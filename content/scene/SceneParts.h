#pragma once

#include <memory>
#include <vector>

#include "engine/scene/World.h"

namespace rt {

class Animator;
class Button;
class Camera;
class CameraRig;
class CharacterManager;
class ObjectRepeater;
class ParticleSystem;
class SkeletonAnimation;
class SkeletonData;
class Text;
class TestMovement;
class TrainManager;
class UiImage;
struct ShakePreset;

// Everything the scene's builders make that the managers are wired to.
struct SceneParts {
    World& world;
    Transform* root = nullptr;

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
};

void BuildPlayArea(SceneParts& parts);
void BuildBackdrop(SceneParts& parts);
void BuildInterface(SceneParts& parts);

}  // namespace rt
