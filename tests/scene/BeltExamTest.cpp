/*
 * Runs belt exams in a simulated world and checks the script built for a level, a full win by a
 * bot, a loss, and what each result stores. An exam waits as the text "true" under "BeltExam" in
 * the store, and the run that plays it sets the text to "false" as it starts. Each test builds its
 * GameWorld before touching a manager, then seeds either the store or the managers' fields. The
 * level and the title holder's row together decide the opponent, and after a title fight the
 * strikes landed can become the new level.
 */
#include <gtest/gtest.h>

#include "combat/CharacterManager.h"
#include "combat/Npc.h"
#include "core/SceneManager.h"
#include "devtools/AutoPlayer.h"
#include "economy/ItemManager.h"
#include "economy/LeaderboardsManager.h"
#include "economy/StatManager.h"
#include "engine/ui/Text.h"
#include "story/LevelStep.h"
#include "story/StoryManager.h"
#include "tests/scene/GameWorld.h"

namespace rt {

namespace {

StoryManager& Story() { return *StoryManager::instance; }

// A returning player at story level `level` whose exam is waiting.
std::function<void(KeyValueStore&)> ExamWaiting(int level) {
    // The level and the flag are written after ReturningPlayer, so they override whatever it
    // stored under the same keys.
    return [level](KeyValueStore& s) {
        GameWorld::ReturningPlayer(s);
        s.SetInt("storyLevel", level);
        s.SetString("BeltExam", "true");
    };
}

// An empty row means there is no holder. In the rows used here the second field is the name shown
// and the fifth the holder's record as text.
void SetHolder(std::vector<std::string> data) {
    LeaderboardsManager::instance->zorvaneData = std::move(data);
}

// Steps until `done` or `seconds` have passed; false on time out.
template <class Done>
bool StepUntil(GameWorld& g, double seconds, Done done) {
    // The condition is tested before each step, so one that already holds costs no frame.
    for (int i = 0; i < static_cast<int>(seconds / GameWorld::kFrame); ++i) {
        if (done()) return true;
        g.Step(1);
    }
    // The loop ends on a step, so this last check is what sees that step's result.
    return done();
}

}  // namespace

// No run starts here: the level is set by hand and InstantiateSteps rebuilds the list from it and
// the holder's row. One world serves all the cases, so each must set both.
TEST(BeltExam, ScriptsHaveTheirStepsAndNames) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.StepSeconds(0.6);
    const struct {
        int level;
        std::vector<std::string> holder;
        size_t steps;
        std::string name;
    } cases[] = {
        {0, {}, 18, "#纸袋男孩"},
        {3, {}, 15, "#屠夫"},
        {15, {}, 17, "#白眉"},
        {16, {}, 15, "#心魔"},
        {16, {"someone-else", "Kai Lee", "sword1h6", "bowlerhat", "20"}, 15, "#Kai Lee #the #Zorvane"},
        {20, {"", "Kai", "axe5", "troll", "20"}, 15, "#心魔"},
    };
    for (const auto& c : cases) {
        SetHolder(c.holder);
        Story().level = c.level;
        Story().InstantiateSteps();
        // A wrong count ends the test here, before index 3 is read from a list that may be too
        // short.
        ASSERT_EQ(Story().levelSteps.size(), c.steps) << c.level;
        auto* tip = dynamic_cast<LevelStep_Tip*>(Story().levelSteps[3].get());
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->text, c.name) << c.level;
    }
}

TEST(BeltExam, TheBotPassesExamZeroAndTheNextRunIsEndless) {
    GameWorld g(ExamWaiting(0));
    g.world.CreateObject("Bot").AddComponent<AutoPlayer>().itemMenuEvery = 0;
    // The test never calls StartGame, so it is the bot that has to start the run.
    ASSERT_TRUE(StepUntil(g, 5, [] { return SceneManager::instance->gameStarted; }));
    EXPECT_FALSE(SceneManager::instance->isEndless);
    EXPECT_EQ(g.Store().GetString("BeltExam"), "false");  // consumed as it starts
    // Taps in the opening change nothing (once a dash of the menu's attract play is over).
    g.StepSeconds(0.3);
    g.Tap(1);
    g.Step(2);
    EXPECT_NE(CharacterManager::instance->currentState, CharacterManager::State::Running);
    ASSERT_TRUE(StepUntil(g, 15, [] { return Story().introCompleted; }));
    EXPECT_EQ(Story().miniboss->hitSides.size(), 11u);  // the spawn's side and the exam's 10

    ASSERT_TRUE(StepUntil(g, 60, [] { return ItemManager::instance->gotItemOpen; }));
    EXPECT_EQ(ItemManager::instance->youEarnedText->text, "你赢了");
    EXPECT_EQ(ItemManager::instance->gotBeltText->text, "白色 段位");
    EXPECT_EQ(g.Store().GetInt("storyLevel"), 0);  // saved when the award closes
    ASSERT_TRUE(StepUntil(g, 10, [] { return Story().levelCompleted; }));
    EXPECT_EQ(g.Store().GetInt("storyLevel"), 1);
    EXPECT_EQ(Story().level, 1);
    EXPECT_EQ(StatManager::instance->stats[1].value, 1);
    EXPECT_GE(Story().hitsTaken, 10);
    EXPECT_EQ(Story().examsWon, 1);

    ASSERT_TRUE(StepUntil(g, 10, [] { return SceneManager::instance->gameStarted; }));
    // The first run used up the stored flag and nothing set it again, so this run has no exam to
    // play.
    EXPECT_TRUE(SceneManager::instance->isEndless);
}

// The flag is spent at the start and not at the end, so losing leaves no exam waiting although
// level 7 is kept.
TEST(BeltExam, ALostExamKeepsTheLevelAndNeedsANewUnlock) {
    GameWorld g(ExamWaiting(7));
    g.StepSeconds(0.6);
    SceneManager::instance->StartGame();
    // Nobody strikes: the examiner reaches the fighter and the run ends.
    ASSERT_TRUE(StepUntil(g, 60, [] { return Story().examsLost == 1; }));
    EXPECT_EQ(Story().level, 7);
    EXPECT_EQ(g.Store().GetInt("storyLevel"), 7);
    EXPECT_EQ(g.Store().GetString("BeltExam"), "false");
    EXPECT_FALSE(SceneManager::instance->isBeltExamReady);
}

// Calls the two endings directly with a chosen strike count. Winning exam 0 moves to level 1, but
// winning at 15 or above makes the strikes the level, so 72 strikes give 72. A lost title fight
// stores the strikes when they beat the own level, as 25 beats 21. Losing with 10 strikes at level
// 21 against a holder at 21 drops the level in memory to 20 and stores nothing.
TEST(BeltExam, WinsAndLossesStoreByTheRules) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.StepSeconds(0.6);
    KeyValueStore& store = g.Store();
    const struct {
        const char* what;
        int level;
        std::vector<std::string> holder;
        int hitsTaken;
        bool won;
        int levelAfter;
        int stored;  // -1: nothing stored
    } cases[] = {
        {"exam 0 won", 0, {}, 10, true, 1, 1},
        {"exam 15 won: the strikes, not 16", 15, {}, 72, true, 72, 72},
        {"title won against a holder", 21, {"x", "Kai", "axe5", "troll", "20"}, 23, true, 23, 23},
        {"title won against the own copy", 16, {}, 503, true, 503, 503},
        {"exam 7 lost", 7, {}, 3, false, 7, -1},
        {"title lost above the own record", 21, {"x", "Kai", "axe5", "troll", "30"}, 25, false, 25, 25},
        {"title lost against an equal holder", 21, {"x", "Kai", "axe5", "troll", "21"}, 10, false, 20, -1},
        {"title lost, holder unreadable", 21, {"x", "Kai", "axe5", "troll", "twenty"}, 30, false, 30, 30},
        {"title lost, no holder", 21, {}, 5, false, 21, -1},
    };
    for (const auto& c : cases) {
        // With the key gone, the default of -1 tells "nothing stored" apart from storing the same
        // level again.
        store.DeleteKey("storyLevel");
        SetHolder(c.holder);
        Story().level = c.level;
        Story().hitsTaken = c.hitsTaken;
        Story().levelCompleted = false;
        if (c.won)
            Story().LevelCompleted();
        else
            Story().GameOver();
        EXPECT_EQ(Story().level, c.levelAfter) << c.what;
        EXPECT_EQ(store.GetInt("storyLevel", -1), c.stored) << c.what;
        g.StepSeconds(1.2);  // the scene resets
    }
}

TEST(BeltExam, AStoredExamAtATitleLevelWithoutAHolderIsPlayedAndEnds) {
    GameWorld g(ExamWaiting(16));
    g.StepSeconds(0.6);
    SceneManager::instance->StartGame();
    ASSERT_TRUE(StepUntil(g, 15, [] { return Story().introCompleted; }));
    // One side comes from the spawn and 500 from the exam. Nobody taps in this test, so the fight
    // can end only in a loss.
    EXPECT_EQ(Story().miniboss->hitSides.size(), 501u);
    ASSERT_TRUE(StepUntil(
        g, 60, [] { return SceneManager::instance->currentState == SceneManager::State::gameOver; }));
    EXPECT_EQ(Story().examsLost, 1);
    // No strike was landed, so there is no better record and the seeded 16 stays.
    EXPECT_EQ(g.Store().GetInt("storyLevel"), 16);
}

}  // namespace rt
