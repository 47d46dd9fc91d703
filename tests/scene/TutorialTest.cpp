#include <gtest/gtest.h>

#include "combat/CharacterManager.h"
#include "combat/Npc.h"
#include "combat/NpcManager.h"
#include "core/SceneManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "story/Tutorial.h"
#include "story/TutorialManager.h"
#include "tests/scene/GameWorld.h"

namespace rt {

namespace {
TutorialManager& Lessons() { return *TutorialManager::instance; }
NpcManager& Enemies() { return *NpcManager::instance; }

bool Frozen(const GameWorld& g) { return g.world.clock.timeScale == 0; }

// Steps until play freezes for a hint; false if it does not within `seconds`.
bool StepUntilFrozen(GameWorld& g, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / GameWorld::kFrame); ++i) {
        if (Frozen(g)) return true;
        g.Step();
    }
    return Frozen(g);
}

// The hint shown now: -1 left, +1 right, 0 none; `text` receives its words.
int ShownHint(std::string& text) {
    const bool left = Lessons().tapLeft->gameObject().ActiveSelf();
    const bool right = Lessons().tapRight->gameObject().ActiveSelf();
    if (left == right) return 0;
    text = left ? Lessons().tapLeft->text : Lessons().tapRight->text;
    return left ? -1 : 1;
}

void ExpectHint(int side, const char* text) {
    std::string shown;
    EXPECT_EQ(ShownHint(shown), side);
    EXPECT_EQ(shown, text);
}

// A frozen lesson: a tap on the wrong half changes nothing; one on the right half unfreezes
// play and strikes that way.
void TapThrough(GameWorld& g, int side) {
    const int index = Lessons().tutorialIndex;
    g.Tap(-side);
    g.Step();
    EXPECT_TRUE(Frozen(g));
    EXPECT_EQ(Lessons().tutorialIndex, index);
    EXPECT_TRUE(CharacterManager::instance->inputQueue.empty());
    EXPECT_NE(CharacterManager::instance->currentState, CharacterManager::State::Running);
    g.Tap(side);
    g.Step();
    EXPECT_FALSE(Frozen(g));
    g.Step();  // the fighter takes the queued strike
    EXPECT_EQ(CharacterManager::instance->side, side);
    std::string shown;
    EXPECT_EQ(ShownHint(shown), 0);
}

size_t EnemiesInPlay() { return Enemies().leftNpcs.size() + Enemies().rightNpcs.size(); }
}  // namespace

TEST(Tutorial, AFirstGameGivesLessonsZeroTwoAndThreeThenNormalSpawning) {
    GameWorld g;
    g.StepSeconds(4.2);
    ASSERT_TRUE(SceneManager::instance->gameStarted);

    // Lesson 0: one ordinary enemy from the right.
    ASSERT_TRUE(StepUntilFrozen(g, 15));
    EXPECT_EQ(Lessons().activeTutorial, Lessons().tutorials[0]);
    EXPECT_EQ(Enemies().rightNpcs.size(), 1u);
    EXPECT_TRUE(Enemies().leftNpcs.empty());
    EXPECT_TRUE(Lessons().tutorials[0]->gameObject().ActiveSelf());
    EXPECT_FALSE(SceneManager::instance->inputStarted);
    ExpectHint(+1, "点击");
    TapThrough(g, +1);
    EXPECT_EQ(g.Store().GetInt("tutorialIndex", -1), 2);  // lesson 1 is skipped

    // Lesson 2: the red enemy from the left dodges the first strike and comes back.
    ASSERT_TRUE(StepUntilFrozen(g, 20));
    EXPECT_EQ(Lessons().activeTutorial, Lessons().tutorials[2]);
    ASSERT_FALSE(Enemies().leftNpcs.empty());
    EXPECT_TRUE(Enemies().leftNpcs.front()->isSpecial);
    ExpectHint(-1, "点击");
    TapThrough(g, -1);
    EXPECT_EQ(Lessons().tutorialIndex, 2);
    ASSERT_TRUE(StepUntilFrozen(g, 10));
    ExpectHint(-1, "再次点击");
    TapThrough(g, -1);
    EXPECT_EQ(g.Store().GetInt("tutorialIndex", -1), 3);

    // Lesson 3: the green enemy from the right dashes behind the fighter.
    ASSERT_TRUE(StepUntilFrozen(g, 20));
    EXPECT_EQ(Lessons().activeTutorial, Lessons().tutorials[3]);
    ExpectHint(+1, "点击");
    TapThrough(g, +1);
    ASSERT_TRUE(StepUntilFrozen(g, 10));
    ExpectHint(-1, "点击");
    EXPECT_FALSE(SceneManager::instance->inputStarted);
    TapThrough(g, -1);
    EXPECT_EQ(g.Store().GetInt("tutorialIndex", -1), 4);
    EXPECT_EQ(Lessons().activeTutorial, nullptr);
    EXPECT_TRUE(SceneManager::instance->inputStarted);
    EXPECT_NEAR(Enemies().gameStartTime, g.world.clock.time + 15, 0.1);

    // Ordinary play: pairs of enemies, and the lesson panel fades away.
    g.StepSeconds(1.5);
    EXPECT_GE(EnemiesInPlay(), 2u);
    EXPECT_FALSE(Frozen(g));
    for (Tutorial* lesson : Lessons().tutorials) EXPECT_FALSE(lesson->gameObject().ActiveSelf());
}

TEST(Tutorial, RestartingAfterLessonZeroSkipsTheRest) {
    GameWorld g([](KeyValueStore& store) {
        store.SetString("FirstStart", "false");
        store.SetInt("tutorialIndex", 2);
    });
    g.StepSeconds(0.6);
    EXPECT_EQ(Lessons().tutorialIndex, 4);
    SceneManager::instance->StartGame();
    g.StepSeconds(0.6);
    EXPECT_TRUE(SceneManager::instance->inputStarted);
    EXPECT_GE(EnemiesInPlay(), 2u);
    for (int i = 0; i < 600; ++i) {
        g.Step();
        ASSERT_FALSE(Frozen(g)) << "frozen at frame " << i;
    }
    EXPECT_EQ(Lessons().activeTutorial, nullptr);
    for (Tutorial* lesson : Lessons().tutorials) EXPECT_FALSE(lesson->gameObject().ActiveSelf());
}

}  // namespace rt
