/*
 * Plays whole runs in a simulated game world and checks the loop from arrival through fighting to
 * game over. Each test boots its own GameWorld, advances it by frames of a sixtieth of a second,
 * sends taps and then reads the state of the scene and the fighter. Timing is the heart of it: the
 * train has to arrive before a run is started, and taps count only once the run has been going for
 * half a second. Many checks therefore sit just before and just after a limit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/CharacterManager.h"
#include "core/EndlessManager.h"
#include "core/SceneManager.h"
#include "economy/MonetizationManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/scene/GameWorld.h"
#include "world/TrainManager.h"

namespace rt {

namespace {
using State = SceneManager::State;
// Both helpers dereference a static instance unchecked, so a GameWorld has to be built before they
// are used.
SceneManager& Scene() { return *SceneManager::instance; }
CharacterManager& Fighter() { return *CharacterManager::instance; }

// A returning player whose run has started and whose taps are accepted.
void StartRun(GameWorld& g) {
    // The first wait lets the train arrive, which takes about half a second for a returning
    // player. The second outlasts the half second after StartGame in which taps are discarded.
    // With either one shortened, the first tap of a test could be lost.
    g.StepSeconds(0.6);
    Scene().StartGame();
    g.StepSeconds(0.6);
}
}  // namespace

// An unseeded store means a first launch. The run starts by itself about four seconds in: after
// one frame and 3.9 s the scene still waits, and 0.2 s later the run is on. The flag is stored in
// the very first frame, long before that.
TEST(MatchLoop, FirstLaunchGoesStraightIntoARunAndRemembersIt) {
    GameWorld g;
    g.Step();
    EXPECT_EQ(g.Store().GetString("FirstStart"), "false");
    g.StepSeconds(3.9);
    EXPECT_EQ(Scene().currentState, State::waiting);  // the heading shows, no menu
    EXPECT_TRUE(Scene().headingAnim->IsInState("headingStart"));
    g.StepSeconds(0.2);
    EXPECT_EQ(Scene().currentState, State::gameStarted);
    EXPECT_TRUE(Scene().isEndless);
    EXPECT_FALSE(Scene().firstStart);  // the sound took the first start
}

TEST(MatchLoop, TheTrainStaysUnderTheFighterOnTheFirstLaunchToo) {
    GameWorld g;
    // Six seconds go past the automatic start at about four, so the row is checked with the run
    // under way.
    g.StepSeconds(6);
    TrainManager& train = *TrainManager::instance;
    float player = Fighter().transform().Position().x;
    // The row lies left to right in steps of 3.3, and the fighter stands on its centre.
    float x = train.leftMostVagon->X();
    for (Vagon* v = train.leftMostVagon->next; v; v = v->next) {
        EXPECT_NEAR(v->X() - x, TrainManager::vagonDistance, 1e-3);
        x = v->X();
    }
    // The centre wagon's X lies half a wagon, 1.65, right of the point compared with the fighter.
    // The check holds while that X is between the fighter's position and 3.3 beyond it.
    EXPECT_LT(std::fabs(train.centerVagon->X() - 1.65f - player), 1.65f);
    EXPECT_FALSE(Scene().trainMover->IsEnabled());
}

// The two waits bracket the arrival between 0.45 and 0.55 s. On arrival trainMover is switched off
// and trainManager is on.
TEST(MatchLoop, AReturningPlayerArrivesInTheMenu) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.StepSeconds(0.45);
    EXPECT_EQ(Scene().currentState, State::waiting);
    g.StepSeconds(0.1);
    EXPECT_EQ(Scene().currentState, State::trainArrived);
    EXPECT_TRUE(Scene().menu->IsInState("menuOpen"));
    EXPECT_FALSE(Scene().trainMover->IsEnabled());
    EXPECT_TRUE(Scene().trainManager->IsEnabled());
}

TEST(MatchLoop, TapsCountOnlyHalfASecondAfterTheRunStarts) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.StepSeconds(0.6);
    Scene().StartGame();
    g.Tap(1);
    g.Step();
    EXPECT_EQ(Fighter().currentState, CharacterManager::State::Idle);  // discarded, not kept
    // By now taps are accepted. An empty queue shows that the early tap was not held back to
    // strike later.
    g.StepSeconds(0.5);
    EXPECT_TRUE(Scene().inputStarted);
    EXPECT_TRUE(Fighter().inputQueue.empty());
}

TEST(MatchLoop, ATapStartsADashInItsOwnFrameThatLastsATenthOfASecond) {
    GameWorld g(GameWorld::ReturningPlayer);
    StartRun(g);
    float x0 = Fighter().Position().x;
    g.Tap(1);
    // Read before the step, because it names the frame about to run, the one the tap belongs to.
    int64_t tapFrame = g.NextFrame();
    g.Step();
    ASSERT_EQ(g.world.clock.frameCount, tapFrame);
    EXPECT_EQ(Fighter().currentState, CharacterManager::State::Running);  // no frame of latency
    EXPECT_DOUBLE_EQ(Fighter().runStartTime, g.world.clock.time);
    // Five frames are 5/60 s, just short of the dash's tenth of a second; the sixth reaches it and
    // ends the dash.
    g.Step(5);  // 0.083 s
    EXPECT_EQ(Fighter().currentState, CharacterManager::State::Running);
    g.Step(1);  // 0.1 s
    EXPECT_EQ(Fighter().currentState, CharacterManager::State::Recovering);
    EXPECT_NEAR(Fighter().Position().x, x0 + 3, 1e-4);  // three units into the air
}

TEST(MatchLoop, AStrikeIntoAirRecoversAndDropsTaps) {
    GameWorld g(GameWorld::ReturningPlayer);
    StartRun(g);
    g.Tap(-1);
    // One frame takes the tap and starts the dash, and six more complete its 0.1 s.
    g.Step(7);
    ASSERT_EQ(Fighter().currentState, CharacterManager::State::Recovering);
    g.Tap(1);
    g.Step();
    EXPECT_TRUE(Fighter().inputQueue.empty());  // lost while recovering
    g.StepSeconds(0.2);
    EXPECT_EQ(Fighter().currentState, CharacterManager::State::Idle);
    EXPECT_EQ(Fighter().side, -1);
    EXPECT_TRUE(Fighter().rig->skeleton.flipX);  // he faces the way he struck
}

TEST(MatchLoop, AttackVariantsCycleThroughFour) {
    GameWorld g(GameWorld::ReturningPlayer);
    StartRun(g);
    // Five taps are needed to see the wrap: the fourth plays variant 3 and sets comboIndex back to
    // 0, so the fifth plays variant 0 again. comboIndex names the next variant, not the one
    // playing.
    for (int k = 0; k < 5; ++k) {
        g.Tap(1);
        g.Step();
        EXPECT_EQ(Fighter().rig->state.CurrentName(), "FistAttack" + std::to_string(k % 4));
        EXPECT_EQ(Fighter().comboIndex, (k + 1) % 4);
        // A tap during recovery is dropped, so a shorter wait would break the sequence.
        g.StepSeconds(0.35);  // dash and recovery
    }
}

// Only a press strictly right of the middle strikes right; the exact middle belongs to the left
// side, and one pixel more changes it.
TEST(MatchLoop, APressOnTheCentreLineStrikesLeft) {
    GameWorld g(GameWorld::ReturningPlayer);
    StartRun(g);
    float half = g.ScreenWidth() / 2;
    g.TapAt(half, 300);
    g.Step();
    EXPECT_EQ(Fighter().side, -1);
    g.StepSeconds(0.4);
    g.TapAt(half + 1, 300);
    g.Step();
    EXPECT_EQ(Fighter().side, 1);
}

// The argument decides when the run is cleared: false leaves gameStarted set for a second, true
// clears it within the call. Slow motion is lifted at once, so that second passes at normal speed.
TEST(MatchLoop, GameOverResetsAtOnceOrASecondLaterWithTimeRunning) {
    GameWorld g(GameWorld::ReturningPlayer);
    StartRun(g);
    g.world.clock.timeScale = 0.5f;
    Scene().GameOver(false);
    EXPECT_EQ(Scene().currentState, State::gameOver);
    EXPECT_FLOAT_EQ(g.world.clock.timeScale, 1);
    EXPECT_TRUE(Scene().gameStarted);
    g.StepSeconds(0.95);
    EXPECT_TRUE(Scene().gameStarted);
    g.StepSeconds(0.1);
    EXPECT_FALSE(Scene().gameStarted);
    EXPECT_TRUE(Scene().menu->IsInState("menuGameOver"));

    Scene().StartGame();
    g.StepSeconds(0.6);
    EXPECT_TRUE(Scene().menu->IsInState("menuRestart"));
    Scene().GameOver(true);
    EXPECT_FALSE(Scene().gameStarted);
    EXPECT_EQ(Scene().currentState, State::gameOver);  // it stays until the next run
}

TEST(MatchLoop, HudTextsReadAsTheGameWritesThem) {
    GameWorld g(GameWorld::ReturningPlayer);
    StartRun(g);
    EndlessManager::instance->point = 1200;
    // The bracket shows how far the coins are above coinAmount: 370 - 350 = 20. Outside an endless
    // run it is left out.
    MonetizationManager::instance->coins = 370;
    EndlessManager::instance->coinAmount = 350;
    g.Step();
    EXPECT_EQ(Scene().pointsText->text, "1200 得分");
    EXPECT_EQ(Scene().coinsText->text, "370 (20) 金币");

    // Outside an endless run the points line is the belt-exam banner.
    Scene().isEndless = false;
    g.Step();
    EXPECT_EQ(Scene().pointsText->text, "白色 段位考试");
    EXPECT_EQ(Scene().coinsText->text, "370 金币");
    Scene().GameOver(true);
    g.Step();
    EXPECT_EQ(Scene().pointsText->text, "白色 段位考试失败");
}

// The flash fades to black but keeps the alpha it was given, so an opaque colour leaves the screen
// covered and a transparent one leaves it clear. Each wait outlasts the fade it follows.
TEST(MatchLoop, ShineOfAnOpaqueColourEndsOnOpaqueBlack) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.Step();
    Scene().Shine({1, 1, 1, 1}, 0.3);
    g.StepSeconds(0.5);
    Color c = Scene().shineImage->color;
    EXPECT_EQ(c, (Color{0, 0, 0, 1}));
    Scene().Shine({1, 1, 1, 0}, 0.5);
    g.StepSeconds(0.6);
    EXPECT_EQ(Scene().shineImage->color, (Color{0, 0, 0, 0}));
}

TEST(MatchLoop, TheWorldJumpsBackToTheOriginPast850) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.Step();
    Transform& mover = *Scene().mover;
    // One frame moves the world about 0.17, so starting from 849 it stays under the limit of 850.
    mover.localPosition.x = 849;
    g.Step();
    EXPECT_GT(mover.localPosition.x, 849);  // still travelling
    mover.localPosition.x = 851;
    g.Step();
    Vec3 p = mover.Position();
    EXPECT_NEAR(p.x, 0.17f, 0.01f);  // back at the origin, one frame of travel on
    EXPECT_FLOAT_EQ(p.y, 3);
    EXPECT_FLOAT_EQ(p.z, -10);
    EXPECT_GT(Scene().shineEndTime, g.world.clock.time);  // fading the cover away
}

TEST(MatchLoop, StartGameWaitsWhileAnItemIsShown) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.StepSeconds(0.6);
    Scene().gettingItem = true;
    Scene().StartGame();
    EXPECT_FALSE(Scene().gameStarted);
    Scene().gettingItem = false;
    Scene().StartGame();
    EXPECT_TRUE(Scene().gameStarted);
    int runs = Scene().runsStarted;
    Scene().StartGame();  // a second press during the run changes nothing
    EXPECT_EQ(Scene().runsStarted, runs);
}

}  // namespace rt
