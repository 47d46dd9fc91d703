/*
 * Runs a belt exam from its intro to its result and stores the story level that comes out of it.
 * StartLevel fills levelSteps, and UpdateCurrentStep works through them one at a time until
 * IntroCompleted turns the player's input on. The finishing move goes from StartFatality through
 * EndFatality to AfterFatality, which opens the award or calls LevelCompleted directly; a lost
 * exam ends in GameOver. Whether an exam is ready is held twice, in isBeltExamReady and under
 * "BeltExam" in the store, and the two must change together.
 */
#include "story/StoryManager.h"

#include "combat/CharacterManager.h"
#include "combat/Npc.h"
#include "combat/NpcManager.h"
#include "core/SceneManager.h"
#include "economy/ItemManager.h"
#include "economy/LeaderboardsManager.h"
#include "economy/StatManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"
#include "sound/AudioManager.h"
#include "ui/ScreenshotManager.h"

namespace rt {

StoryManager* StoryManager::instance = nullptr;

namespace {
constexpr int kBeltStat = 1;  // "段位"
// The close-up of the finishing move looks this far below the fighter's feet; our camera
// centres its target, so a little keeps both fighters whole on screen.
constexpr float kCloseUpDrop = 0.3f;
}  // namespace

void StoryManager::Start() {
    level = GetCount(world().Store(), "storyLevel");
    if (level == 0)
        if (SceneManager* scene = SceneManager::instance; scene && scene->cam)
            scene->cam->transform().localPosition.z = -10;
}

// [Starting an exam]

void StoryManager::StartLevel() {
    hitsTaken = 0;
    SceneManager* scene = SceneManager::instance;
    // The exam is used up as it starts, in memory and in the store; AbandonExam gives it back in
    // both places.
    if (scene && scene->isBeltExamReady) {
        scene->isBeltExamReady = false;
        world().Store().SetString("BeltExam", "false");
    }
    if (scene) scene->inputStarted = false;
    introCompleted = false;
    levelCompleted = false;
    // Cleared first, so the check after InstantiateSteps cannot mistake the last exam's examiner
    // for a new one.
    miniboss = nullptr;
    currentStep.reset();
    InstantiateSteps();
    if (!miniboss) {
        AbandonExam();
        return;
    }
    StartNextStep();
}

void StoryManager::AbandonExam() {
    // Without an examiner the exam cannot be fought: it is given back and the run ends at once.
    LogError("story: no examiner could be summoned; the exam is kept for later");
    levelSteps.clear();
    if (SceneManager* scene = SceneManager::instance) {
        scene->isBeltExamReady = true;
        world().Store().SetString("BeltExam", "true");
        scene->GameOver(true);
    }
}

void StoryManager::UpdateCurrentStep() {
    // The last step stays in currentStep after the intro, so introCompleted is what keeps it from
    // being updated further.
    if (introCompleted || !currentStep) return;
    if (currentStep->Update()) StartNextStep();
}

void StoryManager::StartNextStep() {
    if (levelSteps.empty()) {
        if (!introCompleted) IntroCompleted();
        return;
    }
    // Moved out and popped before it starts, so levelSteps holds only the steps still to come.
    // Assigning also destroys the step before it.
    currentStep = std::move(levelSteps.front());
    levelSteps.pop_front();
    currentStep->Start();
}

void StoryManager::IntroCompleted() {
    SceneManager* scene = SceneManager::instance;
    if (scene) scene->targetCameraZ = -7;
    introCompleted = true;
    if (NpcManager* npcs = NpcManager::instance) {
        // Both counts start from zero here, so kills made during the intro do not carry into the
        // fight.
        npcs->killCount = 0;
        npcs->lieutenantKillCount = 0;
    }
    if (scene) scene->inputStarted = true;
}

// [The finishing move]

void StoryManager::StartFatality() {
    if (AudioManager::instance) AudioManager::instance->StartFatalitySound();
    CharacterManager* player = CharacterManager::instance;
    SceneManager* scene = SceneManager::instance;
    Npc* e = miniboss;
    if (player && e) {
        const Vec3 b = e->Position();
        const auto s = static_cast<float>(e->side);
        // The player's place is one unit from the examiner, against the direction of its side:
        // with the examiner at x = 5 and side 1, that is x = 4.
        player->runTargetPos = {b.x - s, b.y};
        const Vec3 me = player->Position();
        // Multiplying by the side lets one test serve both directions. With side 1 and a place at
        // x = 4, a player at 4.5 is set back to 4, while one at 3 stays put and keeps only the run
        // target.
        if (me.x * s > player->runTargetPos.x * s)
            player->SetPosition({player->runTargetPos.x, player->runTargetPos.y, me.z});
        // Taps already queued would cut the finishing move short.
        player->inputQueue.clear();
    }
    if (e)
        for (SpriteRenderer* r : {e->weapon1Sprite, e->weapon2Sprite, e->weapon2hSprite})
            if (r) r->sprite = nullptr;
    if (scene) {
        scene->gameStarted = false;
        if (scene->chaserObject && player)
            scene->chaserObject->transform.localPosition = {static_cast<float>(player->side), -kCloseUpDrop,
                                                            0};
        scene->targetCameraZ = -6;
    }
    ItemManager* items = ItemManager::instance;
    // The category names both animations: "Axe" gives "AxeFatality" and "AxeFatalityGotHit".
    // Without a weapon "Fist" is used.
    const std::string category = items && items->currentWeapon ? items->currentWeapon->category->id : "Fist";
    // Only the player's animation decides whether the move plays; the examiner's result is not
    // looked at.
    bool playing = player && player->rig && player->rig->state.SetAnimation(category + "Fatality", false);
    if (e && e->rig) e->rig->state.SetAnimation(category + "FatalityGotHit", false);
    if (!playing) {
        // Its events end the move; without the animation the exam is won straight away.
        LogWarning("story: no \"", category, "Fatality\" animation; the finishing move is skipped");
        // Called in the order the move itself would take, so the trails and sound end before the
        // examiner is put in its Dead state.
        EndFatality();
        AfterFatality();
    }
}

void StoryManager::EndFatality() {
    if (AudioManager::instance) AudioManager::instance->EndFatalitySound();
    if (ItemManager::instance) ItemManager::instance->ToggleTrails(false);
    if (miniboss) miniboss->StartJustBlood();
}

void StoryManager::AfterFatality() {
    if (SceneManager* scene = SceneManager::instance) {
        scene->targetCameraZ = -9;
        if (scene->chaserObject) scene->chaserObject->transform.localPosition = {0, 0, 0};
    }
    if (miniboss) miniboss->ChangeState(Npc::State::Dead);
    // Without an ItemManager no award can be opened, so the exam is completed right here.
    if (ItemManager::instance)
        ItemManager::instance->GotItem(0, "", true, false);
    else
        LevelCompleted();
}

// [Endings]

void StoryManager::StoreLevel() {
    // A missing StatManager skips only the statistic; the level is still written to the store.
    if (StatManager* stats = StatManager::instance) {
        stats->stats[kBeltStat].UpdateStat(level);
        stats->UpdateStats();
    }
    world().Store().SetInt("storyLevel", level);
}

void StoryManager::LevelCompleted() {
    // The flag stays set until the next StartLevel, so a second call cannot raise the level again.
    if (levelCompleted) return;  // the award closes once
    currentStep.reset();
    levelSteps.clear();
    introCompleted = false;
    levelCompleted = true;
    ++examsWon;
    level += 1;
    // After a title fight the record is the number of strikes the examiner took.
    if (level >= kTitleLevel) level = hitsTaken;
    // Comes after the level has its final value and before the belt is updated and the run ends.
    StoreLevel();
    if (ItemManager::instance) ItemManager::instance->UpdateBelt();
    if (ScreenshotManager::instance) ScreenshotManager::instance->TakeScreenShot(true);
    if (SceneManager::instance) SceneManager::instance->GameOver(true);
}

void StoryManager::GameOver() {
    ++examsLost;
    if (level >= kTitleLevel) {
        int holderLevel = 0;
        const LeaderboardsManager* boards = LeaderboardsManager::instance;
        if (boards && LeaderboardsManager::ParseBeltLevel(boards->zorvaneData, holderLevel)) {
            // Lowered by one so that equalling the holder is enough: if both stand at n, n strikes
            // now pass the test below.
            if (level == holderLevel) level -= 1;
        } else {
            static bool logged = false;
            LogOnce(logged, LogLevel::Info,
                    "story: no title holder's belt level to compare a lost title fight with");
        }
        // Only a better count replaces the record, so a weaker title fight writes nothing to the
        // store.
        if (hitsTaken > level) {
            level = hitsTaken;
            StoreLevel();
        }
    }
    introCompleted = false;
    currentStep.reset();
    levelSteps.clear();
}

// [Screen edges]

Vec3 StoryManager::GetWorldPositionOnPlane(Vec3 screenPosition) const {
    SceneManager* scene = SceneManager::instance;
    // Without a camera the result is the zero vector, so RightEdgeX gives 0.
    if (!scene || !scene->cam) return {};
    const Ray ray = scene->cam->ScreenPointToRay(screenPosition);
    const Vec3 onPlane =
        CharacterManager::instance ? CharacterManager::instance->transform().Position() : Vec3{};
    // The plane z = onPlane.z; a ray along it never meets it and gives its own origin.
    float distance = 0;
    if (ray.direction.z != 0) {
        // Steps along the ray until its z equals the player's: from z = -10 to a player at z = 0,
        // a direction z of 0.5 gives a distance of 20. A plane behind the ray gives a negative
        // distance, which is raised to 0 and so yields the ray's origin.
        distance = (onPlane.z - ray.origin.z) / ray.direction.z;
        if (distance < 0) distance = 0;
    }
    return ray.GetPoint(distance);
}

float StoryManager::RightEdgeX() const {
    SceneManager* scene = SceneManager::instance;
    const float width = scene && scene->cam ? static_cast<float>(scene->cam->pixelWidth()) : 0;
    // The edge is taken at the player's depth, so it shifts when the camera moves or zooms and
    // should be asked for anew.
    return GetWorldPositionOnPlane({width, 0, 0}).x;
}

}  // namespace rt
