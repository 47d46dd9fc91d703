/*
 * Runs a lesson as a small state machine stepped by Update. Once the enemy is marked for the kill,
 * the clock is frozen and the tap hint shown; a new touch on the half asked for restarts the clock
 * and queues the strike. Lessons 0 and 1 keep this progress in stateNo. Lessons 2 and 3 keep it in
 * hitStateNo, because there stateNo drives the looping picture, which runs on unscaled time and so
 * keeps moving through the freeze.
 */
#include "story/Tutorial.h"

#include <algorithm>

#include "combat/CharacterManager.h"
#include "combat/Npc.h"
#include "combat/NpcManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "story/TutorialManager.h"

namespace rt {

namespace {

constexpr float figureScale = 1.2f;
constexpr float figureDepth = 0.6f;
// Covers the 150 units from 250 to 100 in exactly the one second a picture state lasts.
constexpr float approachSpeed = 150;  // panel units per real second
constexpr float moveSpeed = 1000;

void MoveXTowards(SkeletonAnimation* figure, float x, float step) {
    if (!figure) return;
    float& at = figure->transform().localPosition.x;
    at = at < x ? std::min(at + step, x) : std::max(at - step, x);
}

void Play(SkeletonAnimation* figure, const char* name, bool loop) {
    if (figure) figure->state.SetAnimation(name, loop);
}

void SetFacing(SkeletonAnimation* figure, float x) {
    if (figure) figure->transform().localScale = {x * figureScale, figureScale, figureDepth};
}

void SetX(SkeletonAnimation* figure, float x) {
    if (figure) figure->transform().localPosition.x = x;
}

void Freeze(World& world) { world.clock.timeScale = 0; }

}  // namespace

void Tutorial::ChangeState(int s) {
    stateNo = s;
    stateStartTime = world().clock.unscaledTime;
    if (!TwoStrikes()) {
        if (s == 0 || s == 1) {
            if (step1) step1->SetActive(s == 0);
            if (step2) step2->SetActive(s == 1);
        }
        return;
    }
    if (s == 0) {
        SetFacing(enemyRig, -1);  // facing the player
        SetX(playerRig, -100);
        SetX(enemyRig, 250);
        Play(playerRig, "FistIdle", true);
        Play(enemyRig, "Run", true);
    } else if (s == 1) {
        if (id == 3) SetFacing(enemyRig, 1);  // it has dashed behind the player
        Play(playerRig, "FistAttack1", false);
        Play(enemyRig, "Block1", false);
    }
}

void Tutorial::Update() {
    if (TwoStrikes()) RunPicture();
    FindEnemy();
    // The mark is needed for the second strike too: its freeze waits for the delay and for a
    // marked enemy.
    if (!npc || !npc->markedForKill) return;
    if (TwoStrikes())
        RunTwoStrikes();
    else
        RunOneStrike();
}

void Tutorial::FindEnemy() {
    // The enemy is picked once and kept until ActivateTutorial clears npc, even when another
    // reaches the front of the line.
    if (npc || !NpcManager::instance) return;
    const auto& line = NpcManager::instance->Line(EnemySide());
    if (!line.empty()) npc = line.front();
}

void Tutorial::RunOneStrike() {
    TutorialManager* manager = TutorialManager::instance;
    const int side = EnemySide();
    if (stateNo == 0) {
        // The tap is looked for from the next frame on, so a touch that begins in the freezing
        // frame does not count.
        ChangeState(1);
        Freeze(world());
        if (manager) manager->SetTapState(side, "点击");
    } else if (stateNo == 1 && TappedOn(side)) {
        Strike(side);
        ChangeState(2);
        if (manager) {
            manager->TutorialCompleted();
            manager->SetTapState(0, "");
        }
    }
}

void Tutorial::RunTwoStrikes() {
    TutorialManager* manager = TutorialManager::instance;
    const int side = EnemySide();
    switch (hitStateNo) {
        case 0:
            hitStateNo = 1;
            Freeze(world());
            if (manager) manager->SetTapState(side, "点击");
            break;
        case 1:
            if (!TappedOn(side)) break;
            Strike(side);
            hitStateNo = 2;
            // Scaled time, which runs again since Strike: the 0.4 s before the second freeze are
            // seconds of play.
            hitStateChangeTime = world().clock.time;
            if (manager) manager->SetTapState(0, "");
            break;
        case 2:
            // The enemy came back for its second hit side: from the same side for the red one,
            // from behind (the left) for the green one.
            if (world().clock.time - hitStateChangeTime <= secondStrikeDelay) break;
            hitStateNo = 3;
            Freeze(world());
            if (manager) manager->SetTapState(-1, id == 2 ? "再次点击" : "点击");
            break;
        case 3:
            if (!TappedOn(-1)) break;
            Strike(-1);
            hitStateNo = 4;
            if (!manager) break;
            manager->TutorialCompleted();
            manager->SetTapState(0, "");
            // TutorialCompleted has moved tutorialIndex past 3 by now, so the manager's LateUpdate
            // no longer clears the inputStarted set here.
            if (id == 3) manager->FinishTutorial();
            break;
        default:
            break;
    }
}

void Tutorial::RunPicture() {
    const double elapsed = world().clock.unscaledTime - stateStartTime;
    const float dt = world().clock.unscaledDeltaTime;
    if (stateNo == 0) {
        MoveXTowards(enemyRig, 100, approachSpeed * dt);
        if (elapsed > pictureStateSeconds) ChangeState(1);
    } else if (stateNo == 1) {
        // In lesson 2 the enemy is pushed back from 100 to 200; in lesson 3 the two swap sides. At
        // 1000 units a second this takes at most 0.2 s, and the figures stand still for the rest
        // of the state.
        MoveXTowards(playerRig, id == 2 ? 0.f : 100.f, moveSpeed * dt);
        MoveXTowards(enemyRig, id == 2 ? 200.f : -100.f, moveSpeed * dt);
        if (elapsed > pictureStateSeconds) ChangeState(0);
    }
}

bool Tutorial::TappedOn(int side) const {
    const auto* input = world().System<InputSystem>();
    if (!input) return false;
    const int half = static_cast<int>(input->ScreenSize().x) / 2;
    for (const Touch& t : input->Touches()) {
        if (t.phase != TouchPhase::Began) continue;
        // Both comparisons are strict: at a width of 1080 a touch at exactly 540 counts for
        // neither side.
        if (side > 0 ? t.position.x > half : t.position.x < half) return true;
    }
    return false;
}

void Tutorial::Strike(int side) {
    // Time restarts even without a CharacterManager, or the game would stay frozen.
    world().clock.timeScale = 1;
    if (CharacterManager::instance) CharacterManager::instance->inputQueue.push_back(side);
}

}  // namespace rt
