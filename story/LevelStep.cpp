/*
 * Carries out the actions of an exam's opening. Start stamps the real time through
 * LevelStep::Start and does the one-time work on the fighters, camera, tip or dialog; Update then
 * carries on or waits until it returns true. Places that depend on the fighters are worked out in
 * Start, because they may have moved since the list was built. The examiner is shared: the summon
 * step's constructor spawns him, and later steps hold, walk and release him.
 */
#include "story/LevelStep.h"

#include <algorithm>

#include "combat/CharacterManager.h"
#include "combat/Npc.h"
#include "combat/NpcManager.h"
#include "core/SceneManager.h"
#include "economy/ItemManager.h"
#include "economy/LeaderboardsManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"
#include "story/DialogManager.h"
#include "story/StoryManager.h"
#include "story/TipManager.h"
#include "ui/RelativeText.h"

namespace rt {

namespace {

// Where the screen's bottom-right corner meets the fighters' plane, at the player's height and
// depth, on the roof: the train travels on under a walk, so places on it are kept in its frame.
Vec3 RightEdgeAtPlayer() {
    CharacterManager* player = CharacterManager::instance;
    if (!player) return {};
    const Vec3 onRoof = player->Position();
    // The player's world x less his roof x is how far the train has gone. With 105 and 5 that is
    // 100, so a screen edge at world x 112 becomes 12 on the roof. Without a StoryManager his own
    // x stands in.
    const float trainX = player->transform().Position().x - onRoof.x;
    const float edge = StoryManager::instance ? StoryManager::instance->RightEdgeX() - trainX : onRoof.x;
    return {edge, onRoof.y, onRoof.z};
}

}  // namespace

void LevelStep::Start() { startTime = Now(); }

double LevelStep::Now() const { return world.clock.unscaledTime; }

// [Animation, camera]

void LevelStep_Animation::Start() {
    LevelStep::Start();
    if (!rig) return;
    if (!animationName.empty()) rig->state.SetAnimation(animationName, loop);
    rig->skeleton.flipX = flip;
}

void LevelStep_CameraFocus::Start() {
    LevelStep::Start();
    chaser = SceneManager::instance ? SceneManager::instance->chaserObject : nullptr;
    if (target1) {
        Vec3 p1 = target1->transform.Position();
        // Targets at x 2 and 6 put the camera at 4. When target1 is gone, the position given to
        // the constructor is kept.
        targetPosition = target2 ? p1 + (target2->transform.Position() - p1) * 0.5f : p1;
    }
    if (chaser) chaser->transform.SetPosition(targetPosition + offset);
}

// [Tip and speech]

void LevelStep_Tip::Start() {
    LevelStep::Start();
    if (open && TipManager::instance) TipManager::instance->Open(text, timed, duration);
}

bool LevelStep_Tip::Update() {
    if (timed) return true;
    // Even with duration 0 the clock must move past the start time, so the step cannot finish at
    // the very time it started.
    if (startTime + duration >= Now()) return false;
    if (!open && TipManager::instance) TipManager::instance->Close(false);
    return true;
}

void LevelStep_Speech::Start() {
    LevelStep::Start();
    textEnded = false;
    DialogManager* dialog = DialogManager::instance;
    if (!dialog) return;
    dialog->Open(text, timed, duration);
    if (dialog->relativeText) {
        dialog->relativeText->target = targetObject.get();
        dialog->relativeText->Start();
    }
}

bool LevelStep_Speech::Update() {
    if (timed) return true;
    DialogManager* dialog = DialogManager::instance;
    if (!dialog) return true;  // nobody to show it: the opening goes on
    if (!dialog->TextComplete()) return false;
    if (!textEnded) {
        textEnded = true;
        startTime = Now();  // the reading time starts after the typing
    }
    auto* input = world.System<InputSystem>();
    bool tapped = input && input->PointerDown();
    // Typing that ends at 12 with a duration of 2.5 closes the bubble on the first poll after
    // 14.5, or on an earlier tap. A tap while the text is still typing does not get this far.
    if (!tapped && Now() <= startTime + duration) return false;
    dialog->Close();
    return true;
}

// [The examiner]

LevelStep_SummonNpc::LevelStep_SummonNpc(World& w, Color color, int side, float waitTime, float scale,
                                         bool isMiniboss, std::string weaponString, std::string hatString)
    : LevelStep(w),
      color(color),
      side(side),
      waitTime(waitTime),
      scale(scale),
      isMiniboss(isMiniboss),
      hatString(std::move(hatString)),
      weaponString(std::move(weaponString)) {
    if (!isMiniboss || !NpcManager::instance) return;
    miniBoss = NpcManager::instance->SpawnEnemy(1, 20, 2, 0);
    if (StoryManager::instance) StoryManager::instance->miniboss = miniBoss;
}

void LevelStep_SummonNpc::Start() {
    summonPos = RightEdgeAtPlayer() + Vec3{1, 0, 0};
    LevelStep::Start();
    if (!isMiniboss || !miniBoss) return;
    Npc& e = *miniBoss;
    e.transform().localScale = {scale, scale, scale};
    if (e.rig) {
        e.rig->skeleton.color = color;
        e.rig->skeleton.flipX = side == -1;
    }
    e.transform().localPosition = summonPos;
    e.speed = 0;
    if (ItemManager* items = ItemManager::instance) {
        e.currentHat = items->hatsById.Find(hatString);
        e.currentWeapon = items->weaponsById.Find(weaponString);
        if (!e.currentHat || !e.currentWeapon)
            LogWarning("story: the examiner's \"", weaponString, "\" or \"", hatString,
                       "\" is not in the catalogue");
    }
    e.EquipHat();
    e.EquipWeapon();
    for (SpriteRenderer* r : {e.weapon1Sprite, e.weapon2Sprite, e.weapon2hSprite, e.hatSprite})
        if (r) r->color = Color::Black();
}

bool LevelStep_SummonNpc::Update() {
    if (miniBoss && miniBoss->rig) {
        // Running resets an enemy's tint; the examiner stays a silhouette while he waits.
        Color d = miniBoss->rig->skeleton.color - color;
        // The squared distance over the four channels is compared, so a channel off by more than
        // 0.00001 is enough to paint him again.
        if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a >= 1e-10f) miniBoss->rig->skeleton.color = color;
    }
    return startTime + waitTime <= Now();
}

// Below level 16 the count grows by four a level: 10 at level 0, 22 at level 3, 70 at level 15.
// From 16 on it is one more than the holder's level, or 500 when there is no other holder or his
// level cannot be read.
int LevelStep_NpcEdit::HitCount(int level) {
    if (level < 16) return level * 4 + 10;
    constexpr int kOwnCopy = 500;
    const LeaderboardsManager* boards = LeaderboardsManager::instance;
    if (!boards) return kOwnCopy;
    const auto& data = boards->zorvaneData;
    if (data.empty() || data[0].empty() || data[0] == boards->deviceId) return kOwnCopy;
    int holderLevel = 0;
    if (!LeaderboardsManager::ParseBeltLevel(data, holderLevel)) {
        static bool logged = false;
        LogOnce(logged, LogLevel::Warning,
                "story: the title holder's belt level is unreadable; the examiner gets 500 hits");
        return kOwnCopy;
    }
    return holderLevel + 1;
}

void LevelStep_NpcEdit::Start() {
    LevelStep::Start();
    if (!npc) return;
    const int n = HitCount(level);
    // Here -1 is a marker, not a speed. It is overwritten below with the real speed, so a second
    // Start of the same step would only set the speed.
    if (speed != -1) {
        npc->speed = speed;
        return;
    }
    // Level 6 gives 4, and level 15 reaches the cap of 5.5.
    speed = std::min(static_cast<float>(level) * 0.16666667f + 3, 5.5f);
    // The same level deals the same hits on every attempt.
    world.random.Seed(static_cast<uint64_t>(level));
    // Appended to the side the spawn gave him: the strikes he takes before the finishing move
    // are then exactly the count, which a title fight stores as the new record.
    for (int i = 0; i < n; ++i) npc->hitSides.push_back(2 * world.random.Range(0, 2) - 1);
    npc->Activate();
    npc->speed = speed;
}

// [Walking in]

void LevelStep_ObjectMovement::Start() {
    LevelStep::Start();
    targetPosition = RightEdgeAtPlayer() - Vec3{1, 0, 0};
    if (!objectToMove) return;
    originalPosition = objectToMove->transform.localPosition;
    // The duration must not be 0. From 13 to 11 in 0.5 seconds the step is -4 per second, so after
    // 0.25 seconds he stands at 12.
    step = (targetPosition - originalPosition) / duration;
}

bool LevelStep_ObjectMovement::Update() {
    elapsedTime += world.clock.deltaTime;
    // A vanished object still uses up its time, so the opening goes on without it.
    if (!objectToMove) return elapsedTime > duration;
    Transform& t = objectToMove->transform;
    if (elapsedTime > duration) {
        // Set outright, because the last frame overshoots the duration and the formula below would
        // carry him past the target.
        t.localPosition = targetPosition;
        if (deactivateWhenComplete) objectToMove->SetActive(false);
        return true;
    }
    t.localPosition = originalPosition + step * elapsedTime;
    return false;
}

}  // namespace rt
