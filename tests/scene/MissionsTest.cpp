/*
 * Checks missions from their target values through the random draw, progress, completion and paid
 * skips to reloading a saved set. Apart from the target table, each test builds a GameWorld, lets
 * it run, then works on the mission manager and compares its list with what the store holds under
 * missionTypes and missionValues. The manager, the story level and the endless mode's counters are
 * shared singletons, so the level has to be right before missions are created or drawn. Stored
 * values must be in place before the first frame, since the saved set is read and judged by the
 * end of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/EndlessManager.h"
#include "economy/MonetizationManager.h"
#include "economy/PlayerPrefsX.h"
#include "story/MissionManager.h"
#include "story/StoryManager.h"
#include "tests/scene/EnemyTestSupport.h"
#include "world/WeatherManager.h"

namespace rt {

using namespace enemytest;

namespace {

// The instance is looked up at each call, so a helper used after another GameWorld is built does
// not hold on to the earlier world's manager. It is dereferenced unchecked: a world has to be
// running first.
MissionManager& Missions() { return *MissionManager::instance; }

std::vector<int> Kinds() {
    std::vector<int> kinds;
    for (const Mission& m : Missions().missions) kinds.push_back(m.type);
    return kinds;
}

// Being a set, it drops repeats, so a size of 3 for a set of three missions proves that no two
// share a group.
std::set<int> Groups() {
    std::set<int> groups;
    for (const Mission& m : Missions().missions) groups.insert(Mission::GroupOf(m.type));
    return groups;
}

// The set is these kinds, fresh, at the current level.
void GiveSet(std::initializer_list<int> kinds) {
    // Writes straight into the list, past SetNewMissions: the draw rules do not apply,
    // oldMissionTypes keeps its content and nothing is stored. Targets are fixed here from the
    // level of the moment, so a test that wants another level has to set it before.
    Missions().missions.clear();
    for (int k : kinds) Missions().missions.push_back(Mission::Create(k, StoryManager::instance->level));
}

// A game over as the endless mode reports it, then a new game.
void EndGame(GameWorld& g) {
    Missions().OnGameOver();
    g.Step();
}

}  // namespace

TEST(MissionKinds, TargetsAndTextsFollowTheStoryLevel) {
    struct Case {
        int level;
        std::vector<int> targets;  // kinds 0, 1, 2, 3, 4, 5, 9, 15, 17, 19, 20
    };
    const int kinds[] = {0, 1, 2, 3, 4, 5, 9, 15, 17, 19, 20};
    // Targets climb evenly with the level. Kind 0 starts at 15 and gains 20 a level, so level 5
    // gives 15 + 100 = 115. Kind 20 goes from 3 to 30 over fifteen levels, 1.8 for each: level 6
    // gives 13.8, kept as 13.
    const Case cases[] = {
        {0, {15, 50, 5, 10, 3000, 2000, 50, 14, 3, 25, 3}},
        {5, {115, 300, 20, 25, 12000, 8000, 233, 42, 18, 125, 12}},
        {6, {135, 350, 23, 28, 13800, 9200, 270, 48, 21, 145, 13}},
        {10, {215, 550, 35, 40, 21000, 14000, 416, 71, 33, 225, 21}},
        {15, {315, 800, 50, 55, 30000, 20000, 600, 99, 48, 325, 30}},
        {22, {315, 800, 50, 55, 30000, 20000, 600, 99, 48, 325, 30}},  // capped at 15
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < std::size(kinds); ++i)
            EXPECT_EQ(Mission::Create(kinds[i], c.level).targetValue, c.targets[i])
                << "kind " << kinds[i] << " at level " << c.level;
    EXPECT_EQ(Mission::Create(5, 0).text, "Reach 2000 score without collecting any coins");
    EXPECT_EQ(Mission::Create(12, 5).text, "Kill 233 enemies with a two-handed sword");
    EXPECT_EQ(Mission::Create(18, 0).text, "Kill 3 Green enemies in one game");
    EXPECT_EQ(Mission::Create(20, 6).text, "Die 13 times");
    EXPECT_TRUE(Mission::Create(17, 0).resetAtGameOver);
    EXPECT_FALSE(Mission::Create(0, 0).resetAtGameOver);
}

TEST(MissionDraw, GroupsComeInWithTheBelts) {
    GameWorld g(Veteran);
    g.Step();
    struct Case {
        int level;
        // An upper bound: a drawn group outside it fails, but one listed here need not turn up.
        // That is why level 2 can list group 2 although kind 2 must stay away until level 4. The
        // weapon kinds below are compared exactly instead.
        std::set<int> allowedGroups;
        std::set<int> weaponKinds;  // what the weapon group may become
    };
    const Case cases[] = {
        {0, {0, 1, 4, 5, 11, 12}, {}},
        {1, {0, 1, 4, 5, 9, 10, 11, 12}, {10}},
        {2, {0, 1, 2, 4, 5, 9, 10, 11, 12}, {10, 11}},
        {6, {0, 1, 2, 4, 5, 9, 10, 11, 12}, {9, 10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        StoryManager::instance->level = c.level;
        std::set<int> weaponKindsSeen, comboKindsSeen;
        // The draw is random and the weapon check wants every listed kind seen at least once, six
        // of them at level 6. Far fewer draws could miss one by chance and fail without any change
        // in the rules.
        for (int draw = 0; draw < 300; ++draw) {
            // A draw leaves out the groups of the kinds held here, so without clearing it each
            // draw could be narrowed by the set before it.
            Missions().oldMissionTypes.clear();
            Missions().SetNewMissions();
            ASSERT_EQ(Missions().missions.size(), 3u);
            EXPECT_EQ(Groups().size(), 3u) << "three different groups";
            for (int group : Groups())
                EXPECT_TRUE(c.allowedGroups.count(group)) << group << " at level " << c.level;
            for (int kind : Kinds()) {
                if (Mission::GroupOf(kind) == 9) weaponKindsSeen.insert(kind);
                if (kind == 2) comboKindsSeen.insert(kind);
            }
        }
        EXPECT_EQ(weaponKindsSeen, c.weaponKinds) << "level " << c.level;
        EXPECT_EQ(comboKindsSeen.empty(), c.level < 4)
            << "the combo kind comes at level 4, level " << c.level;
    }
}

TEST(MissionDraw, TheLastSetsGroupsStayOutWhileFourRemain) {
    GameWorld g(Veteran);
    g.Step();
    for (int draw = 0; draw < 20; ++draw) {
        // Level 0 offers groups 0, 1, 4, 5, 11 and 12. Taking out those of kinds 1, 4 and 20
        // leaves exactly three, so the random draw has one possible result apart from its order.
        Missions().oldMissionTypes = {1, 4, 20};
        Missions().SetNewMissions();
        EXPECT_EQ(Groups(), (std::set<int>{0, 5, 11}));
    }
    // The draw is what the store keeps.
    const std::vector<int> kinds = Kinds();
    EXPECT_EQ(PlayerPrefsX::TryGetIntArray(g.Store(), "missionTypes").value(),
              std::vector<int32_t>(kinds.begin(), kinds.end()));
    EXPECT_EQ(g.Store().GetString("missionValues"), "0|0|0");
}

TEST(MissionProgress, CoinsAddUpAcrossGamesButRedEnemiesCountInOneGame) {
    GameWorld g(Veteran);
    StartQuietRun(g);
    GiveSet({0, 17, 1});
    Missions().OnCoinCollected(2);
    Missions().OnEnemyKilled(2);  // a red special
    Missions().OnEnemyKilled(3);  // a green one counts for neither
    // Kind 17 needs 3 at level 0, so one red kill leaves it unfinished and the game over puts it
    // at 0. The 2 coins and both kills carry over, which the store shows as 2|0|2.
    EndGame(g);
    EXPECT_EQ(Missions().missions[0].currentValue, 2);
    EXPECT_EQ(Missions().missions[1].currentValue, 0) << "per game: restarts after a game it did not finish";
    EXPECT_EQ(Missions().missions[2].currentValue, 2);
    EXPECT_EQ(g.Store().GetString("missionValues"), "2|0|2");
}

TEST(MissionProgress, TheThirdDeathCompletesTheSetAndUnlocksTheExam) {
    GameWorld g(Veteran);
    StartQuietRun(g);
    GiveSet({20, 0, 1});
    // 15 and 50 are the level 0 targets of kinds 0 and 1, so both count as complete and the set
    // waits for the deaths alone. Kind 20 needs 3 of them: after two the exam must still be
    // closed.
    Missions().missions[1].currentValue = 15;
    Missions().missions[2].currentValue = 50;
    EndGame(g);
    EndGame(g);
    EXPECT_FALSE(Scene().isBeltExamReady);
    EXPECT_EQ(Missions().missions[0].currentValue, 2);
    EndGame(g);
    EXPECT_TRUE(Scene().isBeltExamReady);
    EXPECT_EQ(g.Store().GetString("BeltExam"), "true");
    EXPECT_EQ(Missions().setsCompleted, 1);
    // The finished kinds are kept in the order of the set, because the next draw reads them to
    // know which groups to avoid.
    EXPECT_EQ(Missions().oldMissionTypes, (std::vector<int>{20, 0, 1}));
    // The next set is drawn at once, away from the groups just done.
    ASSERT_EQ(Missions().missions.size(), 3u);
    for (int group : Groups()) EXPECT_TRUE(group == 4 || group == 5 || group == 11 || group == 12) << group;
    EXPECT_EQ(g.Store().GetString("missionValues"), "0|0|0");
}

TEST(MissionProgress, KillsCountForTheWeatherMissionsOnlyInRainOrSnow) {
    GameWorld g(Veteran);
    StartQuietRun(g);
    // Has to come before GiveSet, which hands the level to Mission::Create for the targets.
    StoryManager::instance->level = 1;
    GiveSet({15, 16, 1});
    struct Case {
        int weather;
        int counted;
    };
    int expected = 0;
    for (Case c : {Case{WeatherManager::clear, 0},
                   {WeatherManager::embers, 0},
                   {WeatherManager::rain, 1},
                   {WeatherManager::snow, 1}}) {
        // Each weather gets one kill. The two weather missions go 0, 0, 1, 2, while kind 1 counts
        // all four.
        WeatherManager::instance->activeWeather = c.weather;
        Missions().OnEnemyKilled(0);
        expected += c.counted;
        EXPECT_EQ(Missions().missions[0].currentValue, expected) << "weather " << c.weather;
        EXPECT_EQ(Missions().missions[1].currentValue, expected) << "weather " << c.weather;
    }
    EXPECT_EQ(Missions().missions[2].currentValue, 4);
}

TEST(MissionProgress, ACoinSpoilsTheScoreWithoutCoins) {
    GameWorld g(Veteran);
    StartQuietRun(g);
    GiveSet({5, 4, 0});
    // The endless mode holds the score, so it gets the kill first; the missions then stand at its
    // 100 points. The coin afterwards takes kind 5 and pointWithoutCoins back to 0 but leaves the
    // full score and kind 4's basis untouched.
    EndlessManager::instance->OnNormalEnemyKilled();
    Missions().OnEnemyKilled(0);
    EXPECT_EQ(Missions().missions[0].currentValue, 100);
    EXPECT_EQ(Missions().missions[1].currentValue, 100);
    Missions().OnCoinCollected(2);
    EXPECT_EQ(Missions().missions[0].currentValue, 0);
    EXPECT_EQ(EndlessManager::instance->pointWithoutCoins, 0);
    EXPECT_EQ(EndlessManager::instance->point, 100);
}

TEST(MissionProgress, RealKillsAndCoinsOfARunReachTheMissions) {
    GameWorld g(Veteran);
    StartQuietRun(g);
    ClearField();
    GiveSet({1, 19, 3});
    Npc* e = Npcs().SpawnEnemy(1, 2, 3, 0);
    g.Step();
    g.Tap(1);
    ASSERT_GT(StepUntil(
                  g, [e] { return e->currentState == Npc::State::Falling; }, 30),
              0);
    EXPECT_EQ(Missions().missions[0].currentValue, 1);
    EXPECT_EQ(Missions().missions[1].currentValue, 1);
    // One pick-up is worth 2 here, the same amount other tests pass to OnCoinCollected by hand.
    MonetizationManager::instance->CoinCollected();
    EXPECT_EQ(Missions().missions[2].currentValue, 2);
}

TEST(MissionSkip, CostsExactly200AndNeverForAWeaponMission) {
    struct Case {
        int coins;
        int kind;
        bool skipped;
    };
    // 200 and 199 sit on both sides of the price. Kinds 10 and 14 are refused even with 5000
    // coins, so the refusal comes from the kind and not from the purse.
    const Case cases[] = {
        {200, 1, true}, {199, 1, false}, {5000, 10, false}, {5000, 14, false}, {250, 20, true}};
    for (const Case& c : cases) {
        GameWorld g(Veteran);
        StartQuietRun(g);
        // Kinds 0 and 4 stay unfinished, so a skip cannot complete the set and bring in a new one;
        // position 0 still holds the bought mission when it is checked.
        GiveSet({c.kind, 0, 4});
        MonetizationManager::instance->coins = c.coins;
        // Kept level with the purse so that the run starts with no coins won, and the 0 expected
        // after the purchase shows the price was left out of the winnings.
        EndlessManager::instance->coinAmount = c.coins;
        Missions().BuyMission(0);
        const Mission& m = Missions().missions[0];
        EXPECT_EQ(m.IsComplete(), c.skipped) << "kind " << c.kind << " with " << c.coins;
        const int left = c.skipped ? c.coins - 200 : c.coins;
        EXPECT_EQ(MonetizationManager::instance->coins, left);
        // The default of -1 tells a key that was not written from a stored 0: a refused purchase
        // must not touch the store.
        EXPECT_EQ(g.Store().GetInt("coins", -1), c.skipped ? left : -1);
        EXPECT_EQ(EndlessManager::instance->CoinsWon(), 0) << "a skip does not count against the coins won";
        if (c.skipped)
            EXPECT_EQ(PlayerPrefsX::TryGetIntArray(g.Store(), "missionValues").value()[0], m.targetValue);
    }
}

TEST(MissionStore, TheStoredSetComesBackAfterARestart) {
    GameWorld g([](KeyValueStore& store) {
        Veteran(store);
        // At level 0 the targets are 15, 50 and 3, so 7, 12 and 2 are all unfinished and starting
        // a game has no reason to replace the set.
        store.SetString("missionTypes", "0|1|20");
        store.SetString("missionValues", "7|12|2");
    });
    g.Step();
    ASSERT_EQ(Kinds(), (std::vector<int>{0, 1, 20}));
    EXPECT_EQ(Missions().missions[0].currentValue, 7);
    EXPECT_EQ(Missions().missions[2].currentValue, 2);
    g.StepSeconds(0.6);
    Scene().StartGame();
    g.Step();
    EXPECT_EQ(Kinds(), (std::vector<int>{0, 1, 20})) << "the first game keeps it";
}

TEST(MissionStore, ASetIsJudgedAtTheStoredStoryLevel) {
    GameWorld g([](KeyValueStore& store) {
        Veteran(store);
        // The level must be known before the set is judged: at level 0 a weapon mission is
        // rejected. It also sets the target, 50 + 550 / 15 = 86.67 at level 1, kept as 86.
        store.SetInt("storyLevel", 1);
        store.SetString("missionTypes", "10|15|19");
        store.SetString("missionValues", "30|4|0");
    });
    g.Step();
    ASSERT_EQ(Kinds(), (std::vector<int>{10, 15, 19}));
    EXPECT_EQ(Missions().missions[0].targetValue, 86) << "the one-handed sword's target at level 1";
    EXPECT_EQ(Missions().missions[0].currentValue, 30);
}

TEST(MissionStore, ADamagedOrForeignSetIsReplacedByANewDraw) {
    struct Case {
        const char* types;
        const char* values;
        int level;
    };
    const Case cases[] = {
        {"0|1", "3|4", 0},        // too short
        {"0|x|20", "1|2|3", 0},   // not a number
        {"0|10|20", "1|2|3", 0},  // a weapon mission before the first belt
        {"0|11|20", "1|2|3", 1},  // the dagger comes at level 2
        {"0|0|20", "1|2|3", 0},   // one group twice
        {"0|1|20", "1|-2|3", 0},  // negative progress
        {"0|1|7", "1|2|3", 0},    // a kind never drawn
        {"0|1|20", "1|2", 0},     // values missing
    };
    for (const Case& c : cases) {
        GameWorld g([&c](KeyValueStore& store) {
            Veteran(store);
            store.SetInt("storyLevel", c.level);
            store.SetString("missionTypes", c.types);
            store.SetString("missionValues", c.values);
        });
        g.Step();
        // One bad entry discards the whole set, including its good missions. The list then stays
        // empty in the menu, and the new draw comes with the first game.
        EXPECT_TRUE(Missions().missions.empty()) << c.types << " / " << c.values;
        g.StepSeconds(0.6);
        Scene().StartGame();
        g.Step();
        ASSERT_EQ(Missions().missions.size(), 3u);
        for (const Mission& m : Missions().missions) EXPECT_EQ(m.currentValue, 0);
        EXPECT_EQ(g.Store().GetString("missionValues"), "0|0|0");
    }
}

}  // namespace rt
