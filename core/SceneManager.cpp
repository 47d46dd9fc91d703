/*
 * Drives the game scene as a state machine over currentState, with a fight that plays itself
 * between runs. Start schedules either JustStart, which leads straight into a first run, or
 * JustArrive, which opens the menu. StartGame hands the run to EndlessManager or StoryManager;
 * GameOver ends it, and Reset, at once or a second later, settles the scores and puts the fighter
 * back. resetPending_ spans that gap and blocks both a second end and a new start. Update then
 * refreshes the HUD, overlay, attract mode and camera from this shared state.
 */
#include "core/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/CharacterManager.h"
#include "combat/Npc.h"
#include "combat/NpcManager.h"
#include "core/EndlessManager.h"
#include "economy/ItemManager.h"
#include "economy/LeaderboardsManager.h"
#include "economy/MonetizationManager.h"
#include "economy/StatManager.h"
#include "engine/camerarig/CameraRig.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/util/TextAppend.h"
#include "platform/ADManager.h"
#include "platform/ParloqManager.h"
#include "story/StoryManager.h"
#include "story/TutorialManager.h"
#include "sound/AudioManager.h"
#include "world/AmbientLight.h"
#include "world/ObjectRepeater.h"

namespace rt {

SceneManager* SceneManager::instance = nullptr;

void SceneManager::Awake() {
    targetCameraZ = -9;
    instance = this;
}

void SceneManager::OnDestroy() {
    // Another SceneManager may have taken the pointer in its own Awake by now, so just the current
    // holder clears it.
    if (instance == this) instance = nullptr;
}

// [Start-up]

void SceneManager::Start() {
    KeyValueStore& store = world().Store();
    firstStart = store.GetString("FirstStart") != "false";
    inputStarted = false;
    lastHitRange = world().random.Range(2.f, 3.f);
    // A draw of 0 becomes side -1 and a draw of 1 becomes side 1.
    lastNpcSpawnSide = 2 * world().random.Range(0, 2) - 1;
    gameStarted = false;
    isBeltExamReady = store.GetString("BeltExam") == "true";
    if (firstStart) {
        // The stored value changes now, but the firstStart field stays true for this scene,
        // because ChangeState still reads it.
        store.SetString("FirstStart", "false");
        Invoke(0.5, [this] { JustStart(); }, "JustStart");
    } else {
        Invoke(0.5, [this] { JustArrive(); }, "JustArrive");
    }
    if (fadeAnim) fadeAnim->Play("faderOpen");
    SetStartBeltState();
    ParloqManager::StartUp(world());
}

void SceneManager::JustStart() {
    // The first launch skips the menu, but its train arrives all the same: without this the
    // train mover would carry the carriages away from under the fighter.
    ArriveTrain();
    if (headingAnim) headingAnim->Play("headingStart");
    // currentState is still waiting during these 3.5 seconds, so Update does not run the attract
    // mode before the first run.
    Invoke(3.5, [this] { JustStart2(); }, "JustStart2");
}

void SceneManager::JustStart2() { StartGame(); }

void SceneManager::JustArrive() {
    ChangeState(State::trainArrived);
    if (menu) menu->Play("menuOpen");
    if (headingAnim) headingAnim->Play("headingStart");
}

void SceneManager::StartInput() { inputStarted = true; }

void SceneManager::ArriveTrain() {
    if (trainMover) trainMover->SetEnabled(false);
    if (trainManager) trainManager->SetEnabled(true);
}

// [State changes]

void SceneManager::AttachChaser(Vec3 localPosition) {
    if (!chaserObject || !playerObject) return;
    chaserObject->transform.SetParent(&playerObject->transform, false);
    // Set after the parenting because it is relative to the player: {0, -1, 0} puts the chaser one
    // unit below him.
    chaserObject->transform.localPosition = localPosition;
}

// Runs the entry effects of the new state. currentState is written last because the gameStarted
// branch must know the state being left: after gameOver the menu plays menuRestart, otherwise the
// heading and the menu close.
void SceneManager::ChangeState(State newState) {
    if (newState == State::gameStarted) {
        if (groundCollider) groundCollider->SetEnabled(false);
        AttachChaser({0, 0, 0});
        if (NpcManager::instance) NpcManager::instance->KillAll({-15, 15}, {-5, 10}, nullptr);
        if (currentState == State::gameOver) {
            if (menu) menu->Play("menuRestart");
        } else {
            if (headingAnim) headingAnim->Play("headingClose");
            // A first launch goes through JustStart, which opens no menu, so there is none to
            // close.
            if (!firstStart && menu) menu->Play("menuClose");
        }
    }
    if (newState == State::trainArrived) {
        ArriveTrain();
        AttachChaser({0, -1, 0});
    }
    currentState = newState;
}

// [Runs]

void SceneManager::StartGame() {
    ItemManager* items = ItemManager::instance;
    // Any of these flags drops the call; it is not kept for later.
    if (gettingItem || (items && (items->itemMenuOpen || items->gotItemOpen))) return;
    // A run begins on its feet: not while the last one is still being reset, nor while the
    // fighter of the attract mode is down (his fall would end the new run).
    CharacterManager* fighter = CharacterManager::instance;
    if (resetPending_ || (fighter && fighter->currentState == CharacterManager::State::Falling)) return;
    // A call during a run must not reach the steps below, which would restart the score and count
    // another run.
    if (gameStarted) {
        ParloqManager::Hide();
        return;
    }
    if (ground && playerObject) {
        Vec3 p = ground->transform.localPosition;
        // The ground follows the player in x alone and keeps its height and depth.
        ground->transform.localPosition = {playerObject->transform.localPosition.x, p.y, p.z};
    }
    if (mover && mover->localPosition.x > 0) {
        // The scenery has already scrolled, so it returns to its start behind a fade: 0.2 seconds
        // to black, then ShineBack moves it.
        Shine({1, 1, 1, 1}, 0.2);
        Invoke(0.2, [this] { ShineBack(); }, "ShineBack");
    }
    if (ui2) ui2->SetActive(false);
    AttachChaser({0, 0, 0});
    // Set before the branch below and kept when the run ends, since Reset and UpdateHud still need
    // to know which kind of run it was.
    isEndless = !isBeltExamReady;
    ChangeState(State::gameStarted);
    if (MonetizationManager::instance) MonetizationManager::instance->OnGameStart();
    if (AudioManager::instance) AudioManager::instance->OnGameStart();
    if (NpcManager::instance) NpcManager::instance->OnGameStart();
    if (isEndless) {
        if (EndlessManager::instance) EndlessManager::instance->OnStarted();
        // An endless run gets its input half a second after the start; the exam branch sets no
        // such timer here.
        Invoke(0.5, [this] { StartInput(); }, "StartInput");
    } else if (StoryManager::instance) {
        StoryManager::instance->StartLevel();
    }
    gameStarted = true;
    ++runsStarted;
    ParloqManager::Hide();
}

void SceneManager::GameOver(bool instant) {
    // Two enemies can land their blows in the same frame; the run ends once.
    if (resetPending_) return;
    // Between runs the fighter fights by himself; his fall there is the attract mode's own.
    if (currentState != State::gameStarted) {
        RestoreFighterAndEnemies();
        return;
    }
    // Raised before the other managers are told, so a GameOver call made from one of them returns
    // at once.
    resetPending_ = true;
    if (ADManager::Instance) ADManager::Instance->ShowDie();
    if (AudioManager::instance) AudioManager::instance->OnGameOver();
    // The end of a run moves the tutorial from index 4 to 5, in memory and in the store together;
    // other indices are left alone.
    if (TutorialManager::instance && TutorialManager::instance->tutorialIndex == 4) {
        TutorialManager::instance->tutorialIndex = 5;
        world().Store().SetInt("tutorialIndex", 5);
    }
    inputStarted = false;
    ChangeState(State::gameOver);
    world().clock.timeScale = 1;
    if (instant)
        Reset();
    else
        Invoke(1.0, [this] { Reset(); }, "Reset");
}

// The second half of a run's end, called by GameOver directly or through its timer. The order
// matters: EndlessManager measures its coins and raises the best score before MonetizationManager
// is told of the end and before UpdateStats runs.
void SceneManager::Reset() {
    resetPending_ = false;
    if (mover && mover->localPosition.x > 0) {
        Shine({1, 1, 1, 1}, 0.2);
        Invoke(0.2, [this] { ShineBack(); }, "ShineBack");
    }
    if (ui2) ui2->SetActive(true);
    if (NpcManager::instance) NpcManager::instance->OnGameOver();
    if (isEndless && EndlessManager::instance) EndlessManager::instance->OnGameOver();
    if (MonetizationManager::instance) MonetizationManager::instance->OnGameOver();
    if (StatManager::instance) StatManager::instance->UpdateStats();
    if (ambientLight) world().Store().SetFloat("AmbientTime", ambientLight->t);
    gameStarted = false;
    if (menu) menu->Play("menuGameOver");
    SetStartBeltState();
    RestoreFighterAndEnemies();
    ParloqManager::Show();
    if (isBeltExamReady && StoryManager::instance && StoryManager::instance->level >= 15 &&
        LeaderboardsManager::instance)
        LeaderboardsManager::instance->GetZorvaneData();
}

// Shared by Reset and by a fall in the attract mode, so it must not touch scores, stats or the
// menu.
void SceneManager::RestoreFighterAndEnemies() {
    targetCameraZ = -9;
    if (shaker) shaker->verticalOffset = 0;
    world().clock.timeScale = 1;
    // The chaser sits one unit lower while the train has just arrived, as in ChangeState, and
    // level with the player after a run.
    AttachChaser(currentState == State::trainArrived ? Vec3{0, -1, 0} : Vec3{0, 0, 0});
    if (NpcManager::instance) {
        NpcManager::instance->ContinueAll();
        NpcManager::instance->KillAll({-1, 10}, {2, 10}, nullptr);
    }
    if (CharacterManager::instance) CharacterManager::instance->Reset();
}

// [Belt-exam indicator]

void SceneManager::SetStartBeltState() {
    if (isBeltExamReady) {
        if (beltImage) beltImage->gameObject().SetActive(true);
        if (beltRadial) beltRadial->SetActive(true);
        int level = StoryManager::instance ? StoryManager::instance->level : 0;
        // Levels past 15 share one entry: level 20 gives i = 15. The bounds test below leaves the
        // colour as it was if the list is shorter.
        int i = std::min(level, 15);
        if (beltImage && ItemManager::instance && i >= 0 &&
            i < static_cast<int>(ItemManager::instance->beltColors.size()))
            beltImage->color = ItemManager::instance->beltColors[static_cast<size_t>(i)];
        // The second image belongs to even steps above zero: level 4 shows it, levels 0 and 5 do
        // not.
        if (beltAltImage) beltAltImage->gameObject().SetActive(i != 0 && i % 2 == 0);
    } else {
        if (beltImage) beltImage->gameObject().SetActive(false);
        if (beltRadial) beltRadial->SetActive(false);
    }
}

// [Per frame]

void SceneManager::Update() {
    // Keeps the scrolled distance bounded in a long session: past 850 ShineBack returns the mover
    // to x = 0, even in the middle of a run.
    if (mover && mover->localPosition.x > 850) ShineBack();
    UpdateHud();
    UpdateShine();
    // Limited to these two states because AutoNpc queues blows for the fighter, which during a run
    // are the player's to make.
    if (currentState == State::trainArrived || currentState == State::gameOver) AutoNpc();
    UpdateCameraDistance();
}

void SceneManager::UpdateHud() {
    if (!pointsText || !coinsText) return;
    int coins = MonetizationManager::instance ? MonetizationManager::instance->coins : 0;
    // Built in kept buffers and assigned only on change: steady frames allocate nothing.
    pointsLine_.clear();
    coinsLine_.clear();
    if (isEndless) {
        EndlessManager* endless = EndlessManager::instance;
        AppendInt(pointsLine_, endless ? endless->point : 0);
        pointsLine_ += " 得分";
        AppendInt(coinsLine_, coins);
        coinsLine_ += " (";
        AppendInt(coinsLine_, endless ? endless->CoinsWon() : 0);
        coinsLine_ += ") 金币";
    } else {
        int level = StoryManager::instance ? StoryManager::instance->level : 0;
        bool completed = StoryManager::instance && StoryManager::instance->levelCompleted;
        // A passed exam names level itself; an open or failed one names the next: with level 3 the
        // line shows the belt of 4.
        if (currentState == State::gameOver && completed) {
            pointsLine_ += ItemManager::LevelToBeltString(level);
            pointsLine_ += " 段位考试通过";
        } else {
            pointsLine_ += ItemManager::LevelToBeltString(level + 1);
            pointsLine_ += currentState == State::gameOver ? " 段位考试失败" : " 段位考试";
        }
        AppendInt(coinsLine_, coins);
        coinsLine_ += " 金币";
    }
    if (pointsText->text != pointsLine_) pointsText->text = pointsLine_;
    if (coinsText->text != coinsLine_) coinsText->text = coinsLine_;
}

void SceneManager::UpdateShine() {
    if (!shineImage) return;
    if (shineEndTime > world().clock.time) {
        // shineStep is a change per second, so the length of the frame scales it.
        shineImage->color = shineImage->color + shineStep * world().clock.deltaTime;
    } else if (!shineImage->color.NearlyEquals(shineTarget)) {
        // The frame steps rarely add up to the exact target, so the remainder is set outright once
        // the time is up.
        shineImage->color = shineTarget;
    }
}

void SceneManager::UpdateCameraDistance() {
    if (!cam) return;
    Transform& t = cam->transform();
    // Unscaled time keeps the camera easing at its usual pace in slow motion, and the upper limit
    // of 1 stops a long frame from carrying it past the target.
    float dt = std::clamp(world().clock.unscaledDeltaTime, 0.f, 1.f);
    bool zooming = CharacterManager::instance && CharacterManager::instance->isZooming;
    // During a run the camera stands one unit further back, -10 instead of -9, unless the fighter
    // is zooming.
    float target = (gameStarted && !zooming) ? targetCameraZ - 1 : targetCameraZ;
    Vec3 p = t.localPosition;
    // Covers the fraction dt of the remaining distance: from -9 towards -10, a dt of 0.1 gives
    // -9.1.
    t.localPosition = {p.x, p.y, p.z + (target - p.z) * dt};
}

// [Overlay fades]

void SceneManager::Shine(Color targetColor, double duration) {
    Color c = shineImage ? shineImage->color : Color{0, 0, 0, 0};
    // Just the alpha of targetColor is used, so the overlay fades to black or clear whatever tint
    // is passed. Going from alpha 0 to 1 in 0.2 seconds makes the step 5 per second; a duration of
    // 0 makes it zero, and UpdateShine then sets the target directly.
    shineTarget = {0, 0, 0, targetColor.a};
    float d = static_cast<float>(duration);
    shineStep = d > 0 ? (shineTarget - c) / d : Color{0, 0, 0, 0};
    shineEndTime = world().clock.time + duration;
}

// Puts the scenery back to its start and clears the overlay over half a second. Mover and trees
// are reset together so that they stay in line.
void SceneManager::ShineBack() {
    if (mover) mover->SetPosition({0, 3, -10});
    for (ObjectRepeater* repeater : treeRepeaters)
        if (repeater) repeater->ResetPosition();
    Shine({1, 1, 1, 0}, 0.5);
}

void SceneManager::Shake() {
    if (shaker && shakePreset) shaker->Shake(*shakePreset);
}

// [Attract mode]

float SceneManager::FighterX() const {
    return playerObject ? playerObject->transform.localPosition.x : 0;
}

float SceneManager::CameraX() const { return cam ? cam->transform().localPosition.x : 0; }

void SceneManager::AutoNpc() {
    NpcManager* npcs = NpcManager::instance;
    if (!npcs || npcs->paused) return;
    Npc* left = npcs->Front(-1);
    Npc* right = npcs->Front(1);
    if (!left && !right) {
        // With both sides empty, the newcomer appears opposite the fighter's offset from the
        // camera: fighter at 3 and camera at 1 give s = 1 and side -1, which draws him back
        // towards the middle.
        int s = (FighterX() - CameraX()) >= 0 ? 1 : -1;
        lastNpcSpawnSide = -s;
        npcs->SpawnEnemyStarting(lastNpcSpawnSide);
    }
    // left and right were read before the spawn above, so after it both are null and these calls
    // return until a later frame.
    AutoNpcSide(left, lastLeft, -1);
    AutoNpcSide(right, lastRight, 1);
}

// Handles the nearest enemy of one side: calls in a successor as it approaches, then strikes it
// through the fighter's input queue once it is in reach. Both sides share lastHitRange and
// lastNpcSpawnSide.
void SceneManager::AutoNpcSide(Npc* front, Npc*& last, int side) {
    if (!front || !front->CanBeHit()) return;
    float fighterX = FighterX();
    float d = std::fabs(front->X() - fighterX);
    // last holds the enemy that has already called its successor; without it each frame within 8.5
    // units would spawn another.
    if (d < 8.5f && last != front) {
        last = front;
        // Judges from where the next blow may carry the fighter: at x = 0 with range 2.5, side 1
        // and the camera at 1, the result is 1.5, so the next enemy comes from side -1.
        int s = (fighterX + lastHitRange * static_cast<float>(lastNpcSpawnSide) - CameraX()) >= 0 ? 1 : -1;
        lastNpcSpawnSide = -s;
        NpcManager::instance->SpawnEnemyStarting(lastNpcSpawnSide);
    }
    if (d <= lastHitRange) {
        if (CharacterManager::instance) CharacterManager::instance->inputQueue.push_back(side);
        // A fresh reach after each blow keeps the fight from looking mechanical.
        lastHitRange = world().random.Range(2.f, 3.f);
    }
}

// [Star field]

void SceneManager::MakeStars() {
    // The old stars go first, so a repeated call replaces the field instead of adding to it.
    for (auto* star : starRenderers)
        if (star) world().Destroy(star->gameObject());
    starRenderers.clear();
    starAlphas.clear();
    Random& rnd = world().random;
    for (int i = 0; i < starCount; ++i) {
        GameObject* copy = world().Instantiate(starTemplate, starHolder);
        // A failed copy ends the loop with the stars made so far, and both lists still have the
        // same length.
        if (!copy) return;
        auto* sprite = copy->GetComponent<SpriteRenderer>();
        float x = rnd.Range(-starWidth, starWidth);
        float y = rnd.Range(-starHeight, starHeight);
        float scale = rnd.Range(0.3f, 0.95f);
        float a = rnd.Range(0.4f, 1.0f);
        // Stars in the lower half fade towards the bottom: with starHeight 10, y = -5.5 halves the
        // alpha and y = -10 leaves an eleventh of it.
        if (y < 0) a = a * (y / 1.1f + starHeight) / starHeight;
        copy->transform.localScale = {scale, scale, scale};
        if (sprite) sprite->color = {1, 1, 1, a};
        copy->transform.localPosition = {x, y, copy->transform.localPosition.z};
        starAlphas.push_back(a);
        // Stored even when null, so that one index means the same star in both lists; the clean-up
        // loop above skips nulls.
        starRenderers.push_back(sprite);
    }
}

}  // namespace rt
