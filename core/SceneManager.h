#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

class Animator;
class Camera;
class CameraRig;
class GameObject;
class UiImage;
class Npc;
class ObjectRepeater;
class SpriteRenderer;
class Text;
class Transform;
struct ShakePreset;
class AmbientLight;

// The conductor of the game scene: arrives, opens the menu, starts and ends runs, resets, keeps
// the attract mode going between runs, refreshes the HUD, fades the overlay and eases the camera.
class SceneManager final : public Component {
public:
    enum class State { waiting = 0, justStarted = 1, trainArrived = 2, gameStarted = 3, gameOver = 4 };

    static SceneManager* instance;

    State currentState = State::waiting;
    bool gameStarted = false;
    bool inputStarted = false;
    bool isEndless = false;
    bool isBeltExamReady = false;
    bool gettingItem = false;
    bool firstStart = true;
    float targetCameraZ = -9;
    float lastHitRange = 2.5f;
    int lastNpcSpawnSide = 1;
    Npc* lastLeft = nullptr;
    Npc* lastRight = nullptr;
    Color shineTarget{0, 0, 0, 0};
    Color shineStep{0, 0, 0, 0};
    double shineEndTime = 0;
    std::vector<SpriteRenderer*> starRenderers;
    std::vector<float> starAlphas;

    // Scene references.
    Animator* headingAnim = nullptr;
    Animator* fadeAnim = nullptr;
    Animator* menu = nullptr;
    AmbientLight* ambientLight = nullptr;
    GameObject* playerObject = nullptr;
    GameObject* chaserObject = nullptr;
    Component* trainManager = nullptr;
    Component* trainMover = nullptr;
    Transform* mover = nullptr;
    GameObject* ground = nullptr;
    Component* groundCollider = nullptr;
    UiImage* shineImage = nullptr;
    Text* coinsText = nullptr;
    Text* pointsText = nullptr;
    UiImage* beltImage = nullptr;
    UiImage* beltAltImage = nullptr;
    GameObject* beltRadial = nullptr;
    GameObject* ui2 = nullptr;
    Camera* cam = nullptr;
    CameraRig* shaker = nullptr;
    const ShakePreset* shakePreset = nullptr;
    std::vector<ObjectRepeater*> treeRepeaters;
    Transform* starHolder = nullptr;
    std::string starTemplate;  // template path of one star sprite
    int starCount = 0;
    float starWidth = 0;
    float starHeight = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartGame();
    void GameOver(bool instant);
    void Reset();
    void ChangeState(State newState);
    void SetStartBeltState();
    void Shine(Color targetColor, double duration);
    void ShineBack();
    void Shake();
    void MakeStars();
    void JustStart();
    void JustStart2();
    void JustArrive();
    void StartInput();
    void AutoNpc();

    // Runs started since the scene loaded (headless runs report it).
    int runsStarted = 0;

private:
    // Stands the fighter up, clears the roof and lets the enemies run again.
    void RestoreFighterAndEnemies();
    void UpdateHud();
    void UpdateShine();
    void UpdateCameraDistance();
    void AttachChaser(Vec3 localPosition);
    void ArriveTrain();
    void AutoNpcSide(Npc* front, Npc*& last, int side);
    float FighterX() const;
    float CameraX() const;

    bool resetPending_ = false;  // a run has ended and its Reset is still to come
    std::string pointsLine_;
    std::string coinsLine_;
};

}  // namespace rt
