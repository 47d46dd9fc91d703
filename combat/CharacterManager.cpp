/*
 * Drives the player's fighter as a small state machine: taps are queued, and an idle fighter turns
 * the oldest into a strike. StartAttack chooses the target and the end point of a dash, Update
 * moves the fighter there, and EndDash delivers the hit or starts the recovery after a miss.
 * GotHit puts the fighter into Falling, which Update does not leave by itself; Reset stands him up
 * again. State changes go through ChangeState, which also keeps the timers, weapon trails and tap
 * queue in step.
 */
#include "combat/CharacterManager.h"

#include <algorithm>
#include <cmath>

#include "combat/Npc.h"
#include "combat/NpcManager.h"
#include "core/SceneManager.h"
#include "economy/ItemManager.h"
#include "economy/MonetizationManager.h"
#include "economy/StatManager.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "story/StoryManager.h"
#include "sound/AudioManager.h"

namespace rt {

CharacterManager* CharacterManager::instance = nullptr;

namespace {
// The entry of StatManager's stats that GotHit raises by one.
constexpr int kDefeatsStat = 7;
}  // namespace

// Clears the shared pointer only if it still points here, so destroying an old fighter does not
// unhook a newer one.
void CharacterManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CharacterManager::OnEnable() {
    tapSubscription_ = InputManager::SubscribeAttack([this](int s) { OnAttackPressed(s); });
}

// The tap callback captures this object, so it must be removed whenever the fighter is switched
// off.
void CharacterManager::OnDisable() {
    InputManager::UnsubscribeAttack(tapSubscription_);
    tapSubscription_ = 0;
}

void CharacterManager::Start() {
    if (rig)
        rigSubscription_ =
            rig->state.events.Subscribe([this](const TrackEntry& entry, const EventData& e) { OnRigEvent(entry, e); });
    ChangeState(State::Idle);
}

Vec3 CharacterManager::Position() const { return transform().localPosition; }
void CharacterManager::SetPosition(Vec3 p) { transform().localPosition = p; }

// Without a weapon the reach is 0, and strikes rely on baseRange alone.
float CharacterManager::GetReach() const {
    ItemManager* items = ItemManager::instance;
    return items && items->currentWeapon ? items->currentWeapon->category->reach : 0.f;
}

// The side is -1 for left and 1 for right and serves as a sign. At x 5 with baseRange 2 and reach
// 1, the right side gives 8 and the left side 2.
float CharacterManager::GetThreatXPos(int attackSide) const {
    float s = static_cast<float>(attackSide);
    return Position().x + baseRange * s + GetReach() * s;
}

bool CharacterManager::InStoryFight() const {
    SceneManager* scene = SceneManager::instance;
    StoryManager* story = StoryManager::instance;
    return scene && story && !scene->isEndless && story->introCompleted && !story->levelCompleted;
}

// [Taps]

void CharacterManager::OnAttackPressed(int attackSide) {
    // A tap during a dash waits in the queue and becomes the next strike. Taps while recovering or
    // fallen are dropped.
    if (currentState == State::Idle || currentState == State::Running) inputQueue.push_back(attackSide);
}

// Takes one tap per call. The side must be set before StartAttack, which aims by it.
void CharacterManager::ProcessInput() {
    if (inputQueue.empty()) return;
    side = inputQueue.pop_front();
    if (rig) rig->skeleton.flipX = side == -1;
    StartAttack();
}

// [Per frame]

void CharacterManager::Update() {
    double now = world().clock.time;
    SceneManager* scene = SceneManager::instance;
    StoryManager* story = StoryManager::instance;
    // The zoom is held during a story's opening and can end only once the intro is completed, or
    // at once in endless mode.
    bool openingOver = (scene && scene->isEndless) || (story && story->introCompleted);
    if (scene && scene->gameStarted && openingOver && isZooming && now > lastZoomTime + zoomDuration)
        isZooming = false;

    switch (currentState) {
        case State::Idle:
            ProcessInput();
            break;
        case State::Running: {
            // The share of the dash done so far, capped at 1 so a long frame still ends exactly on
            // the target. With a runTime of 0.2 s, 0.05 s gives a quarter of the way. Depth is
            // left alone.
            float t = std::min(static_cast<float>((now - runStartTime) / runTime), 1.f);
            Vec2 p = runStartPlayerPos + (runTargetPos - runStartPlayerPos) * t;
            SetPosition({p.x, p.y, Position().z});
            if (t >= 1.f) EndDash();
            break;
        }
        case State::Recovering:
            if (now - recoveryStartTime >= baseRecoveryTime) {
                ChangeState(State::Idle);
                if (rig && ItemManager::instance)
                    rig->state.AddAnimation(ItemManager::instance->GetIdleString(), true, 0);
            }
            break;
        case State::Falling:
        case State::Deactive:
            break;
    }
}

// [Strikes]

void CharacterManager::StartAttack() {
    ItemManager* items = ItemManager::instance;
    bool fist = !items || !items->currentWeapon || items->currentWeapon->category->id == "Fist";
    // Null means no enemy to strike on this side, and the branch below then looks for a coin
    // instead.
    markedNpc = npcManager ? npcManager->PlayerAttackCheck(side, GetThreatXPos(side)) : nullptr;
    if (rig && items) rig->state.SetAnimation(items->GetAttackString(comboIndex), false);
    // Advanced after the animation is chosen, and wraps round: with a comboSize of 4, index 3 is
    // followed by 0.
    comboIndex = (comboIndex + 1) % comboSize;
    bool coin = false;
    Vec3 me = Position();
    float s = static_cast<float>(side);

    if (!markedNpc) {
        willHit = false;
        // An empty strike still steps forward by baseRange.
        runTargetPos = {me.x + baseRange * s, me.y};
        MonetizationManager* money = MonetizationManager::instance;
        if (money && money->coinSpawned && money->coinObject) {
            float threat = GetThreatXPos(side);
            float cx = money->coinObject->transform.localPosition.x;
            // How far the strike reaches past the coin, measured on the coin's side. With a coin
            // on the right at 6 and a threat at 8, d is 2 and the coin is hit; at 9 it would be -1
            // and out of reach.
            float d = money->coinSide == 1 ? threat - cx : cx - threat;
            if (d > 0) {
                willHit = true;
                runTargetPos = {cx, me.y};
                coin = true;
            }
        }
    } else {
        willHit = true;
        Vec3 target = markedNpc->Position();
        // Stops one reach short of the enemy: with reach 1 and an enemy at 8 on the right, the
        // dash ends at 7. If the enemy is closer than the reach, that point lies behind the
        // fighter and the check below keeps his own x.
        runTargetPos = {target.x - GetReach() * s, target.y};
        markedNpc->WaitToGetHit();
        // The fighter never dashes backwards.
        if (runTargetPos.x * s < me.x * s) runTargetPos = {me.x, target.y};
    }

    // Only selects the sound. Whether the strike counts is held in willHit, which EndDash reads
    // after the dash.
    bool miss = true;
    StoryManager* story = StoryManager::instance;
    // A miniboss with no hitSides left is finished by the fatality, not by a normal hit.
    bool examinerSpent = InStoryFight() && story->miniboss && story->miniboss->hitSides.empty();
    if (willHit) {
        isZooming = true;
        lastZoomTime = world().clock.time;
        if (rig && items) rig->state.AddAnimation(items->GetIdleString(), true, 0);
        if (examinerSpent)
            story->StartFatality();
        else
            miss = false;
        // A marked enemy that still has hitSides left gets the miss sound, although the strike
        // itself counts.
        if (markedNpc && !markedNpc->hitSides.empty()) miss = true;
    }
    // A strike without a target still counts when the miniboss is marked for the kill. Setting
    // willHit spares the fighter the recovery that a miss would bring.
    if (!willHit && InStoryFight() && story->miniboss && story->miniboss->markedForKill) {
        story->miniboss->Hit();
        willHit = true;
    }
    if (AudioManager::instance) AudioManager::instance->HitSound(fist, miss, coin);
    ChangeState(State::Running);
}

// Idle is set before the hit is delivered, so a state change caused by GotHit would stand and not
// be overwritten here.
void CharacterManager::EndDash() {
    if (!willHit) {
        ChangeState(State::Recovering);
        return;
    }
    ChangeState(State::Idle);
    StoryManager* story = StoryManager::instance;
    // During a story fight a miniboss without hitSides is left to the fatality, so the marked
    // enemy gets no ordinary hit.
    bool finisherTakesIt = InStoryFight() && story->miniboss && story->miniboss->hitSides.empty();
    if (!finisherTakesIt && markedNpc && ItemManager::instance)
        markedNpc->GotHit(ItemManager::instance->GetImpactVector(comboIndex));
}

void CharacterManager::ChangeState(State newState) {
    // Undoes the playback speed that a "Speed" animation event may have left behind.
    if (rig) rig->state.timeScale = 1;
    ItemManager* items = ItemManager::instance;
    switch (newState) {
        case State::Recovering:
            if (items) items->ToggleTrails(false);
            // A miss also discards the taps queued during the dash, so they do not fire once the
            // recovery is over.
            inputQueue.clear();
            recoveryStartTime = world().clock.time;
            break;
        case State::Running:
            if (items && markedNpc) items->ToggleTrails(true);
            runStartTime = world().clock.time;
            // The dash is interpolated from this point, so the position must be stored before
            // Update moves the fighter.
            runStartPlayerPos = Position().xy();
            break;
        case State::Idle:
            if (items) items->ToggleTrails(false);
            break;
        default:
            break;
    }
    // The mark survives repeated changes to Falling and is cleared by any other state, so the next
    // fall counts as a new defeat.
    if (newState != State::Falling) defeatCounted_ = false;
    currentState = newState;
}

// [Being struck]

void CharacterManager::GotHit(Vec2 iVector, bool applyRagdoll) {
    if (npcManager && npcManager->BloodOn()) {
        if (blood1) blood1->Play();
        if (blood2) blood2->Play();
    }
    // A killing blow lands several times; the player was struck down once.
    if (StatManager::instance && !defeatCounted_) {
        Stat& defeats = StatManager::instance->stats[kDefeatsStat];
        defeats.UpdateStat(defeats.value + 1);
        defeatCounted_ = true;
    }
    if (applyRagdoll && ragdoll) {
        ragdoll->Apply();
        // The velocity is set after the ragdoll has taken over, and the dropped items then get a
        // quarter of the root's velocity.
        ragdoll->SetRootVelocity(iVector);
        if (ItemManager::instance) ItemManager::instance->DropItems(ragdoll->RootVelocity() * 0.25f);
    }
    ChangeState(State::Falling);
    if (SceneManager::instance) SceneManager::instance->Shake();
}

// [Animation events]

void CharacterManager::OnRigEvent(const TrackEntry&, const EventData& e) {
    if (e.name == "Speed") {
        // Zero or negative speeds are ignored, so an event cannot stop the animation or run it
        // backwards.
        if (e.floatValue > 0 && rig) rig->state.timeScale = e.floatValue;
    } else if (e.name == "Fatality") {
        StoryManager* story = StoryManager::instance;
        // The value tells the stage: 1 turns the trails on, 0 ends the fatality with a shake, and
        // any other value runs what follows it.
        if (e.intValue == 1) {
            if (ItemManager::instance) ItemManager::instance->ToggleTrails(true);
        } else if (e.intValue == 0) {
            if (story) story->EndFatality();
            if (SceneManager::instance) SceneManager::instance->Shake();
        } else if (story) {
            story->AfterFatality();
        }
    }
}

// [Reset]

void CharacterManager::Reset() {
    ItemManager* items = ItemManager::instance;
    // Only a fallen fighter has to be stood up again. Otherwise just the belt is refreshed.
    if (currentState == State::Falling) {
        if (blood1) blood1->Stop();
        if (blood2) blood2->Stop();
        ChangeState(State::Idle);
        if (rig) rig->SetEnabled(true);
        if (ragdoll) ragdoll->Remove();  // nothing to undo when it never took over
        // He stays at the x where he fell, but returns to the fighting height and depth.
        SetPosition({Position().x, fighterHeight, fighterDepth});
        if (items) items->RecoverItems();
        if (rig && items) {
            int k = world().random.Range(0, 4);
            // Gets up with a randomly chosen attack animation played once, and the looping idle
            // queued behind it.
            rig->state.SetAnimation(items->GetAttackString(k), false);
            rig->state.AddAnimation(items->GetIdleString(), true, 0);
        }
        if (items)
            for (size_t i = 0; i < 3 && i < items->weaponSpriteRenderers.size(); ++i) {
                if (!items->weaponSpriteRenderers[i]) continue;
                Vec3& s = items->weaponSpriteRenderers[i]->transform().localScale;
                // Removes any mirroring, which shows as a negative scale: (-1, 1) becomes (1, 1).
                s = {std::fabs(s.x), std::fabs(s.y), 0};
            }
    }
    if (items) items->UpdateBelt();
}

}  // namespace rt
