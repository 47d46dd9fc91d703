/*
 * Drives the enemy manager directly in a headless scene and checks how enemies are spaced, drawn,
 * limited and recycled. Almost every test starts a run with the schedule paused and clears the
 * field, so that the enemies in play are those it asks for through PrepareSpawn or SpawnEnemy.
 * Positions are then compared with the fighter's x, side -1 being left and 1 right. Npcs() finds
 * the manager through a static instance, so a GameWorld has to exist before it is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/scene/EnemyTestSupport.h"

namespace rt {

namespace {
using namespace enemytest;

// Makes the difficulty clock read `tier` at the next schedule step.
void SetTier(GameWorld& g, int tier) { Npcs().gameStartTime = g.world.clock.time - tier - 5 - 0.5; }

// One point on the difficulty curve. At tier 10 the gaps must lie between 3.66 and 9.66, the speed
// must be 3.29, and about a quarter of the enemies must be special.
struct CurveCase {
    int tier;
    float minGap, maxGap;  // before the 10 an empty line adds
    float speed;
    float specialChance;
};

class EnemySchedule : public testing::TestWithParam<CurveCase> {};

TEST_P(EnemySchedule, GapsSpeedAndSpecialsFollowTheDifficulty) {
    const CurveCase c = GetParam();
    GameWorld g(Veteran);
    StartQuietRun(g);
    ClearField();
    float lo = 1e9f, hi = -1e9f;
    int specials = 0, enemies = 0;
    // 400 pairs give 800 enemies, enough for the smallest and largest gap to come within 0.3 of
    // the ends and for the share of specials to settle.
    for (int pair = 0; pair < 400; ++pair) {
        // For tier 50 this puts the start of the run 55.5 seconds before the current clock time;
        // the assertion on diffTier proves that the schedule read the tier back.
        SetTier(g, c.tier);
        Npcs().PrepareSpawn(-1, -1, -1, -1, -1);
        ASSERT_EQ(Npcs().diffTier, c.tier);
        for (int side : {-1, 1}) {
            Npc* e = Npcs().Front(side);
            ASSERT_NE(e, nullptr);
            // The absolute value lets both sides share one range: an enemy 16 units away on either
            // side counts as a gap of 6.
            float gap = std::fabs(e->X() - FighterX()) - 10;  // both lines were empty
            lo = std::min(lo, gap);
            hi = std::max(hi, gap);
            EXPECT_NEAR(e->speed, c.speed, 0.01f);
            specials += e->isSpecial ? 1 : 0;
            ++enemies;
        }
        // Without this the next pair would queue behind the present one, Front would return an old
        // enemy, and taking off 10 would no longer be right.
        ClearField();
    }
    EXPECT_GE(lo, c.minGap - 0.01f);
    EXPECT_LE(hi, c.maxGap + 0.01f);
    EXPECT_LT(lo, c.minGap + 0.3f);  // the whole range is used
    EXPECT_GT(hi, c.maxGap - 0.3f);
    // The casts matter, since integer division would turn any share below one into 0. A tolerance
    // of 0.05 allows 40 of the 800 enemies either way.
    EXPECT_NEAR(static_cast<float>(specials) / static_cast<float>(enemies), c.specialChance, 0.05f);
}

// The last argument names each case after its tier, such as Tier50, so two cases with the same
// tier would clash.
INSTANTIATE_TEST_SUITE_P(Tiers, EnemySchedule,
                         testing::Values(CurveCase{0, 5, 11, 3, 0},
                                         CurveCase{10, 3.66f, 9.66f, 3.29f, 0.2506f},
                                         CurveCase{50, 2, 7.5f, 4.24f, 0.2657f},
                                         CurveCase{90, 2, 6.65f, 5.02f, 0.3008f}),
                         [](const auto& info) { return "Tier" + std::to_string(info.param.tier); });

TEST(EnemyScheduleBreaks, The32ndPairAfter81StartsABreakThatEndsWhenTheFieldIsClear) {
    GameWorld g(Veteran);
    StartQuietRun(g);
    ClearField();
    SetTier(g, 85);
    Npcs().PrepareSpawn(-1, -1, -1, -1, -1);  // the difficulty passes 80 here; pairs count from the next
    ClearField();
    for (int pair = 1; pair <= 32; ++pair) {
        SetTier(g, 85);
        Npcs().PrepareSpawn(-1, -1, -1, -1, -1);
        ASSERT_EQ(Npcs().ActiveCount(), 2u) << "pair " << pair;
        ASSERT_EQ(Npcs().spawnBreak, pair == 32) << "pair " << pair;
        // The 32nd pair is left standing, so that the calls after the loop meet a break with two
        // enemies still in the field.
        if (pair < 32) ClearField();
    }
    for (int i = 0; i < 5; ++i) Npcs().PrepareSpawn(-1, -1, -1, -1, -1);
    EXPECT_EQ(Npcs().ActiveCount(), 2u);  // nothing while enemies remain
    ClearField();
    Npcs().PrepareSpawn(-1, -1, -1, -1, -1);
    EXPECT_EQ(Npcs().ActiveCount(), 2u);
    EXPECT_FALSE(Npcs().spawnBreak);
    EXPECT_GE(Npcs().targetProgress, 25);
    EXPECT_LE(Npcs().targetProgress, 39);
}

TEST(EnemyPlacement, NoEnemyIsPlacedWithinTenUnitsBehindAnother) {
    GameWorld g(Veteran);
    StartQuietRun(g);
    ClearField();
    float fx = FighterX();
    Npc* first = Npcs().SpawnEnemy(1, 3, 3, 0);
    // A gap counts from the last enemy of the line, or from the fighter if the line is empty. This
    // one would stand at 3 + 2 = 5 but is moved out to 10; the next lands at 10 + 4 = 14.
    Npc* second = Npcs().SpawnEnemy(1, 2, 3, 0);
    Npc* third = Npcs().SpawnEnemy(1, 4, 3, 0);
    ASSERT_TRUE(first && second && third);
    EXPECT_FLOAT_EQ(first->X(), fx + 3);  // the first of a line may come as close as its gap
    EXPECT_FLOAT_EQ(second->X(), fx + 10);
    EXPECT_FLOAT_EQ(third->X(), fx + 14);
    // The left line is still empty, so the three enemies on the right have no effect and the gap
    // of 5 is kept as asked.
    Npc* left = Npcs().SpawnEnemy(-1, 5, 3, 0);
    EXPECT_FLOAT_EQ(left->X(), fx - 5);
    EXPECT_EQ(Npcs().Line(1).size(), 3u);
    EXPECT_EQ(Npcs().Front(1), first);
    EXPECT_EQ(Npcs().Line(1).back(), third);
}

TEST(EnemyPlacement, ASixLongLineSendsTheNextPairToTheOtherSide) {
    GameWorld g(Veteran);
    StartQuietRun(g);
    ClearField();
    for (int i = 0; i < 6; ++i) Npcs().SpawnEnemy(1, 3, 3, 0);
    SetTier(g, 20);
    // The right line already holds six, so both enemies of this pair join the left one. Six is
    // also the length to which CheckAndDestroyExcessEnemy cuts a line.
    Npcs().PrepareSpawn(-1, -1, 0, 2, -1);
    EXPECT_EQ(Npcs().Line(1).size(), 6u);
    ASSERT_EQ(Npcs().Line(-1).size(), 2u);
    for (Npc* n = Npcs().Front(-1); n; n = n->node.next) EXPECT_FALSE(n->isSpecial);  // the left draw's type
}

TEST(EnemyLines, KillAllSparesTheKeptEnemyButTakesItOutOfItsLine) {
    GameWorld g(Veteran);
    StartQuietRun(g);
    ClearField();
    Npc* a = Npcs().SpawnEnemy(-1, 5, 3, 0);
    Npc* kept = Npcs().SpawnEnemy(1, 5, 3, 0);
    Npc* b = Npcs().SpawnEnemy(1, 5, 3, 0);
    Npcs().KillAll({-15, 15}, {-5, 10}, kept);
    // The count is 0 although the kept enemy still runs, because an enemy without a line is not
    // counted.
    EXPECT_EQ(Npcs().ActiveCount(), 0u);
    EXPECT_EQ(a->currentState, Npc::State::Falling);
    EXPECT_EQ(b->currentState, Npc::State::Falling);
    EXPECT_EQ(kept->currentState, Npc::State::Running);
    EXPECT_EQ(kept->node.line, nullptr);
    EXPECT_TRUE(kept->gameObject().ActiveSelf());
}

TEST(EnemyLines, ALineOfSevenLosesItsLastEnemyToThePoolAtOnce) {
    GameWorld g(Veteran);
    StartQuietRun(g);
    ClearField();
    for (int i = 0; i < 7; ++i) Npcs().SpawnEnemy(1, 3, 3, 0);
    for (int i = 0; i < 6; ++i) Npcs().SpawnEnemy(-1, 3, 3, 0);
    Npc* last = Npcs().Line(1).back();
    // Read after the thirteen spawns, which took their enemies from the pool, so that the
    // difference below comes from the removal alone.
    size_t pooled = Npcs().npcPool.size();
    Npcs().CheckAndDestroyExcessEnemy();
    EXPECT_EQ(Npcs().Line(1).size(), 6u);
    EXPECT_EQ(Npcs().Line(-1).size(), 6u);  // six is allowed
    // The surplus enemy does not fall like a killed one; it is switched off and put at the back of
    // the pool in the same call.
    EXPECT_EQ(last->currentState, Npc::State::Deactive);
    EXPECT_FALSE(last->gameObject().ActiveSelf());
    EXPECT_EQ(Npcs().npcPool.size(), pooled + 1);
    EXPECT_EQ(Npcs().npcPool.back(), last);
}

TEST(EnemyPool, AnEmptyPoolTakesBackTheFurthestBodyOrSkipsTheSpawn) {
    GameWorld g(Veteran);
    StartQuietRun(g);
    ClearField();
    ASSERT_EQ(Npcs().npcPool.size(), static_cast<size_t>(NpcManager::poolSize));
    for (int i = 0; i < NpcManager::poolSize; ++i)
        ASSERT_NE(Npcs().SpawnEnemy(i % 2 ? 1 : -1, 3, 3, 0), nullptr);
    EXPECT_EQ(Npcs().SpawnEnemy(1, 3, 3, 0), nullptr);  // all alive: skipped, no crash
    Npc* near = Npcs().Front(-1);
    near->Die({1, 1});
    Npc* far = Npcs().Front(1);
    far->Die({1, 1});
    // The two front enemies died 3 units to either side of the fighter, so one body is pushed well
    // out to make the choice clear.
    far->transform().localPosition.x += 40;  // its body lies furthest from the camera
    Npc* e = Npcs().SpawnEnemy(1, 3, 3, 0);
    // Getting the same pointer back shows that the body was reused; the nearer one is left to go
    // on falling.
    EXPECT_EQ(e, far);
    EXPECT_EQ(e->currentState, Npc::State::Running);
    EXPECT_EQ(near->currentState, Npc::State::Falling);
    g.Step(3);  // and the frames go on
}

TEST(EnemyPool, IsMadeAfterTheFirstFrameOrForTheFirstEnemyAskedForSooner) {
    {
        // The braces end this world before the next is built, because Npcs() looks up a single
        // static instance.
        GameWorld g(Veteran);
        g.Step();
        EXPECT_TRUE(Npcs().AllNpcs().empty()) << "the first frame waits for no enemy";
        g.Step();
        EXPECT_EQ(Npcs().AllNpcs().size(), static_cast<size_t>(NpcManager::poolSize));
    }
    GameWorld early(Veteran);
    early.Step();
    Npc* first = Npcs().SpawnEnemy(1, 3, 3, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Npcs().AllNpcs().size(), static_cast<size_t>(NpcManager::poolSize));
    EXPECT_EQ(first, Npcs().AllNpcs().front());
    // Runs past the frame in which the other world made its pool, to show that an early spawn does
    // not lead to a second one.
    early.Step(2);
    EXPECT_EQ(Npcs().AllNpcs().size(), static_cast<size_t>(NpcManager::poolSize)) << "made once";
}

TEST(EnemyPool, AGrownPoolHoldsTheAddedEnemies) {
    GameWorld g(Veteran);
    StartQuietRun(g);
    ClearField();
    Npcs().GrowPool(20);
    const int size = NpcManager::poolSize + 20;
    ASSERT_EQ(Npcs().AllNpcs().size(), static_cast<size_t>(size));
    // Nobody has died, so there is no body to take back: each spawn must be served by the pool,
    // including the 20 added enemies.
    for (int i = 0; i < size; ++i) ASSERT_NE(Npcs().SpawnEnemy(i % 2 ? 1 : -1, 3, 3, 0), nullptr);
    EXPECT_EQ(Npcs().ActiveCount(), static_cast<size_t>(size));
    g.Step(3);
}

}  // namespace
}  // namespace rt
