/*
 * Plays pooled enemies against the fighter frame by frame and checks strikes, special enemies, the
 * fighter's death, and the reuse of bodies and their blood. Most tests use a fixture that starts a
 * quiet run and clears the field, so the enemies that matter are those the test spawns. The usual
 * order is to spawn, step once so that the enemy is marked, tap towards its side, then step until
 * its state changes. An enemy keeps a list of the sides it must still be struck from, and the last
 * blow takes it out of its line and into a fall.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/HitMarkers.h"
#include "core/EndlessManager.h"
#include "devtools/RunTally.h"
#include "economy/ItemManager.h"
#include "economy/MonetizationManager.h"
#include "economy/StatManager.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/util/Pages.h"
#include "tests/scene/EnemyTestSupport.h"

namespace rt {

namespace {
using namespace enemytest;

// A killed enemy enters this state and his body goes over to the ragdoll, so the tests take it as
// the sign of death.
bool Falling(const Npc* n) { return n->currentState == Npc::State::Falling; }

// The test framework builds a new fixture for each test, so kills and points start fresh. The
// world is a member and so exists before SetUp uses the managers.
struct Run : testing::Test {
    GameWorld g{Veteran};
    void SetUp() override {
        StartQuietRun(g);
        ClearField();
    }
};

TEST_F(Run, ANormalEnemyInReachDiesFromOneStrikeAndScores) {
    // The arguments are the side, the distance, the running speed and the kind: 0 dies from one
    // blow, 2 is the red special and 3 the green one.
    Npc* e = Npcs().SpawnEnemy(1, 2, 3, 0);
    g.Step();
    EXPECT_TRUE(e->markedForKill);
    EXPECT_EQ(e->hitMarkers->ShownCount(), 1u);
    EXPECT_EQ(e->hitMarkers->ShownSide(0), 1);
    g.Tap(1);
    // This StepUntil returns the number of frames it took, so a value above 0 means the state was
    // reached within the limit of 12.
    EXPECT_GT(StepUntil(g, [e] { return Falling(e); }, 12), 0);
    EXPECT_TRUE(e->ragdoll->IsActive());
    // The dead enemy leaves his line at once, while his body is still falling, so the next one in
    // line can become the front.
    EXPECT_EQ(Npcs().Front(1), nullptr);
    EXPECT_EQ(Npcs().killCount, 1);
    EXPECT_EQ(EndlessManager::instance->point, 100);
}

TEST_F(Run, AGreenSpecialJumpsToTheOtherLineAndFacesTheOtherWay) {
    Npc* e = Npcs().SpawnEnemy(1, 2, 3, 3);
    g.Step();
    EXPECT_TRUE(e->rig->skeleton.flipX);
    EXPECT_EQ(e->hatSprite->color, (Color{0, 1, 0, 1}));
    ASSERT_EQ(e->hitMarkers->ShownCount(), 2u);
    EXPECT_EQ(e->hitMarkers->ShownSide(1), -1);
    g.Tap(1);
    g.Step();
    EXPECT_EQ(e->currentState, Npc::State::Waiting);
    EXPECT_EQ(Npcs().Front(-1), e);
    EXPECT_TRUE(Npcs().Line(1).empty());
    EXPECT_EQ(e->side, -1);
    EXPECT_FALSE(e->rig->skeleton.flipX);
    EXPECT_EQ(e->hitMarkers->ShownCount(), 1u);
    g.StepSeconds(0.15);
    EXPECT_NEAR(e->X(), Fighter().runTargetPos.x - 1.8f, 1e-3);  // waiting behind the fighter
    g.Tap(-1);
    EXPECT_GT(StepUntil(g, [e] { return Falling(e); }, 20), 0);
    EXPECT_EQ(EndlessManager::instance->point, 150);
}

// The tint tells that more than one blow is left. The first blow leaves one entry in hitSides, so
// hat and weapon go back to white. Unlike the green special he stays on his side, and both blows
// come from there.
TEST_F(Run, ARedSpecialLosesItsTintWhenOneBlowIsLeft) {
    Npc* e = Npcs().SpawnEnemy(-1, 2, 3, 2);
    // Checked first because the next line reads through it.
    ASSERT_TRUE(e->currentHat);
    EXPECT_EQ(e->currentHat->id, "samurai");
    EXPECT_EQ(e->currentWeapon->category->id, "Dagger");
    EXPECT_EQ(e->hatSprite->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(e->weapon1Sprite->color, (Color{1, 0, 0, 1}));
    g.Step();
    g.Tap(-1);
    g.Step();
    EXPECT_EQ(e->hitSides.size(), 1u);
    EXPECT_EQ(e->hatSprite->color, Color::White());
    EXPECT_EQ(e->weapon1Sprite->color, Color::White());
    EXPECT_EQ(e->side, -1);  // the same side again
}

struct ResumeCase {
    float speed;
    double seconds;
};

// The speed is a parameter here, so the test builds its own world with the same quiet start that
// the Run fixture uses.
class EnemyResume : public testing::TestWithParam<ResumeCase> {};

TEST_P(EnemyResume, AStruckEnemyRunsAgainAfterItsWait) {
    GameWorld g(Veteran);
    StartQuietRun(g);
    ClearField();
    Npc* e = Npcs().SpawnEnemy(1, 2, GetParam().speed, 2);
    g.Step();
    g.Tap(1);
    g.Step();
    ASSERT_EQ(e->currentState, Npc::State::Waiting);
    // Taken once the blow has registered, so the wait is measured from there and not from the tap.
    double struck = g.world.clock.time;
    ASSERT_GT(StepUntil(g, [e] { return e->currentState == Npc::State::Running; }, 60), 0);
    // States are seen at frame ends only, so the measured wait may be off by one frame; the tiny
    // extra covers rounding.
    EXPECT_NEAR(g.world.clock.time - struck, GetParam().seconds, GameWorld::kFrame + 1e-6);
}

// The case names use the whole part of the speed, giving Speed6 and Speed3. Two speeds with the
// same whole part would clash.
INSTANTIATE_TEST_SUITE_P(Speeds, EnemyResume, testing::Values(ResumeCase{6, 0.1}, ResumeCase{3, 0.3}),
                         [](const auto& info) { return "Speed" + std::to_string(static_cast<int>(info.param.speed)); });

TEST_F(Run, BufferedTapsPlayBackToBackOnRealEnemies) {
    Npc* right = Npcs().SpawnEnemy(1, 2.5f, 2, 0);
    Npc* left = Npcs().SpawnEnemy(-1, 2.5f, 2, 0);
    // Far out of reach, so no tap here strikes him. He shows that the line moves up when the enemy
    // before him dies.
    Npc* red = Npcs().SpawnEnemy(-1, 12, 2, 2);
    g.Step();
    g.Tap(1);
    g.Step();
    g.Tap(-1);  // while the first dash is still on its way
    g.Step();
    // The first tap has already been taken as a dash; the second is held until that dash is done.
    EXPECT_EQ(Fighter().inputQueue.size(), 1u);
    int frames = StepUntil(g, [left] { return Falling(left); }, 30);
    // Only the left enemy was waited for, so this also proves that the strikes ran in the order of
    // the taps.
    EXPECT_TRUE(Falling(right));
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames, 12);  // two dashes, one right after the other
    EXPECT_EQ(Npcs().killCount, 2);
    EXPECT_EQ(Npcs().Front(-1), red);
}

TEST_F(Run, ALandingStrikeHitsWithTheNextVariantsImpactVector) {
    Npc* e = Npcs().SpawnEnemy(1, 2, 3, 0);
    g.Step();
    // Worked out before the tap, because the strike moves comboIndex on. The remainder wraps the
    // last variant back to 0.
    int next = (Fighter().comboIndex + 1) % CharacterManager::comboSize;
    g.Tap(1);
    ASSERT_GT(StepUntil(g, [e] { return Falling(e); }, 12), 0);
    Vec2 expected = ItemManager::instance->GetImpactVector(next);
    Vec2 v = e->ragdoll->RootVelocity();
    ASSERT_GT(v.x, 0);
    // One factor scales both axes. It is found from x and then has to explain y as well, so a body
    // thrown in another direction fails.
    float k = v.x / expected.x;  // the body takes 0.8 to 1.2 times the vector
    EXPECT_GE(k, 0.8f - 1e-4f);
    EXPECT_LE(k, 1.2f + 1e-4f);
    EXPECT_NEAR(v.y, k * expected.y, 1e-3);
}

// The same spawn without the knob strikes in the first frame, as the next test shows; here three
// seconds pass without a blow.
TEST_F(Run, WithTheDeveloperKnobAnEnemyThatReachesTheFighterNeverStrikes) {
    Fighter().untouchable = true;
    Npc* e = Npcs().SpawnEnemy(-1, 0.3f, 3, 0);
    g.StepSeconds(3);
    EXPECT_NE(e->currentState, Npc::State::Hitting);
    EXPECT_TRUE(Scene().gameStarted);
    EXPECT_NE(Fighter().currentState, CharacterManager::State::Falling);
}

TEST_F(Run, AnEnemyThatReachesTheFighterKillsHimAndTheMenuReturns) {
    Npc* killer = Npcs().SpawnEnemy(-1, 0.3f, 3, 0);
    Npc* other = Npcs().SpawnEnemy(1, 5, 3, 0);
    // Read beforehand, so the check is on the change and not on the total.
    int deaths = RunTally::instance->deaths;
    g.Step();
    ASSERT_EQ(killer->currentState, Npc::State::Hitting);
    EXPECT_FALSE(Scene().gameStarted);
    EXPECT_EQ(Fighter().currentState, CharacterManager::State::Falling);
    EXPECT_EQ(Fighter().side, 1);  // faces the enemy
    EXPECT_EQ(killer->rig->state.CurrentName(), "FistFatality");
    EXPECT_EQ(Fighter().rig->state.CurrentName(), "FistFatalityGotHit");
    EXPECT_EQ(other->speed, 0);  // everyone else froze
    EXPECT_EQ(RunTally::instance->deaths, deaths + 1);
    g.StepSeconds(1.95);
    EXPECT_EQ(Scene().currentState, SceneManager::State::gameOver);
    g.StepSeconds(1.1);
    EXPECT_TRUE(Scene().menu->IsInState("menuGameOver"));
    EXPECT_EQ(killer->node.line, nullptr);  // the reset killed the run's enemies
    EXPECT_EQ(other->node.line, nullptr);
    // By now the body may already have left the view and gone back to the pool, so both states are
    // accepted.
    EXPECT_TRUE(Falling(killer) || killer->currentState == Npc::State::Deactive);
    EXPECT_EQ(Npcs().killCount, 0);  // kills after the fall score nothing
    EXPECT_EQ(EndlessManager::instance->point, 0);
}

// Enemies on both sides reach the fighter in the same frame. The first blow ends the run and the
// second must not end it again, so the defeat statistic and the stored count each rise by exactly
// 1.
TEST_F(Run, TwoBlowsInOneFrameEndTheRunOnceAndCountOneDefeat) {
    int defeats = StatManager::instance->stats[7].value;
    int gameOvers = g.Store().GetInt("gameOverCount", 0);
    Npcs().SpawnEnemy(-1, 0.3f, 3, 0);
    Npcs().SpawnEnemy(1, 0.3f, 3, 0);
    g.Step();
    g.StepSeconds(1.95);  // both finishing moves have played out
    EXPECT_EQ(Scene().currentState, SceneManager::State::gameOver);
    EXPECT_EQ(StatManager::instance->stats[7].value, defeats + 1);  // the blows land ten times
    g.StepSeconds(1.1);  // the reset
    EXPECT_EQ(g.Store().GetInt("gameOverCount", 0), gameOvers + 1);
}

TEST_F(Run, ADeadBodyIsRecycledOnceOutOfView) {
    Npc* e = Npcs().SpawnEnemy(1, 2, 3, 0);
    g.Step();
    g.Tap(1);
    ASSERT_GT(StepUntil(g, [e] { return Falling(e); }, 12), 0);
    e->Die({1, 1});  // already falling: nothing changes
    EXPECT_EQ(Npcs().killCount, 1);
    ASSERT_GT(StepUntil(g, [e] { return e->currentState == Npc::State::Deactive; }, 600), 0);
    EXPECT_FALSE(e->ragdollApplied);
    // Going back to the pool clears the ragdoll mark, puts him at the end of the list and hangs
    // the blood emitter under its own parent again, so that his next use starts clean.
    EXPECT_EQ(Npcs().npcPool.back(), e);
    EXPECT_EQ(e->blood->transform().Parent(), e->bloodTransform);
}

TEST_F(Run, EachPooledEnemysBloodKeepsRoomForItsOwnCapOnly) {
    // Eighty enemies with four emitters each: room for the default cap would hold megabytes.
    ASSERT_EQ(Npcs().AllNpcs().size(), 80u);
    for (const Npc* npc : Npcs().AllNpcs())
        for (const ParticleSystem* blood :
             {npc->blood, npc->bloodBurst, npc->fatalityBlood1, npc->fatalityBlood2}) {
            ASSERT_NE(blood, nullptr);
            // Equality is asked for, not an upper limit: less room would mean growing during play,
            // more would be waste repeated over 320 emitters.
            EXPECT_EQ(blood->Particles().capacity(), static_cast<size_t>(blood->maxParticles));
        }
}

TEST_F(Run, APooledEnemysBloodRoomTakesMemoryOnlyOnceHeBleeds) {
    // Counts the memory pages really in use behind the four particle buffers. It measures the full
    // capacity and not the current particles, since reserved room takes no memory until something
    // is written to it.
    auto resident = [](const Npc* npc) {
        size_t pages = 0;
        for (const ParticleSystem* p :
             {npc->blood, npc->bloodBurst, npc->fatalityBlood1, npc->fatalityBlood2})
            pages += ResidentPages(p->Particles().data(),
                                   p->Particles().capacity() * sizeof(ParticleSystem::Particle));
        return pages;
    };
    Npc* e = Npcs().SpawnEnemy(1, 2, 3, 0);
    EXPECT_EQ(resident(e), 0u);
    g.Step();
    g.Tap(1);
    ASSERT_GT(StepUntil(g, [e] { return e->blood->ParticleCount() > 0; }, 30), 0);
    EXPECT_GT(resident(e), 0u);
    // The pool hands its enemies out in order: those after him have never been in play.
    const auto& all = Npcs().AllNpcs();
    // Starting one past him requires that the search finds him, which holds because he was spawned
    // from this same list.
    for (auto n = std::find(all.begin(), all.end(), e) + 1; n != all.end(); ++n) ASSERT_EQ(resident(*n), 0u);
}

TEST_F(Run, AnEnemyBleedsOnlyOnceHeIsStruck) {
    Npc* e = Npcs().SpawnEnemy(1, 2, 3, 0);
    const auto emitters = {e->blood, e->bloodBurst, e->fatalityBlood1, e->fatalityBlood2};
    auto bleeding = [&] {
        size_t particles = 0;
        for (const ParticleSystem* p : emitters) particles += p->ParticleCount();
        return particles;
    };
    // Ten frames let him come closer without reaching the fighter, so any particle seen here would
    // have no blow behind it.
    for (int i = 0; i < 10; ++i) g.Step();
    EXPECT_EQ(bleeding(), 0u) << "blood before any blow";
    g.Tap(1);
    EXPECT_GT(StepUntil(g, [&] { return bleeding() > 0; }, 30), 0);
}

}  // namespace
}  // namespace rt
