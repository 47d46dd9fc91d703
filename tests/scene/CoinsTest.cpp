#include <gtest/gtest.h>

#include "combat/CharacterManager.h"
#include "combat/NpcManager.h"
#include "core/EndlessManager.h"
#include "core/SceneManager.h"
#include "economy/MonetizationManager.h"
#include "economy/StatManager.h"
#include "engine/ui/Text.h"
#include "story/TutorialManager.h"
#include "tests/scene/GameWorld.h"

namespace rt {

namespace {
SceneManager& Scene() { return *SceneManager::instance; }
MonetizationManager& Money() { return *MonetizationManager::instance; }
EndlessManager& Endless() { return *EndlessManager::instance; }
CharacterManager& Fighter() { return *CharacterManager::instance; }

// A returning player past the tutorial, in an endless run whose taps count.
void StartRun(GameWorld& g) {
    g.StepSeconds(0.6);
    TutorialManager::instance->tutorialIndex = 5;
    Scene().StartGame();
    g.StepSeconds(0.6);
}

// Strikes towards the coin until it is taken; false when it never was.
bool CollectCoin(GameWorld& g) {
    int combo = Money().comboCount;
    for (int tries = 0; tries < 6 && Money().comboCount == combo; ++tries) {
        g.Tap(Money().coinSide);
        g.StepSeconds(0.35);  // the dash and, into air, the recovery
    }
    return Money().comboCount == combo + 1;
}
}  // namespace

TEST(EndlessScore, ThreeNormalAndTwoSpecialKillsScore600AndSetTheBest) {
    GameWorld g(GameWorld::ReturningPlayer);
    StartRun(g);
    for (int i = 0; i < 3; ++i) Endless().OnNormalEnemyKilled();
    for (int i = 0; i < 2; ++i) Endless().OnSpecialEnemyKilled();
    EXPECT_EQ(Endless().point, 600);
    EXPECT_EQ(Endless().pointWithoutCoins, 600);
    Scene().gameStarted = false;  // the killing blow has landed: later kills score nothing
    Endless().OnNormalEnemyKilled();
    Endless().OnGameOver();
    EXPECT_EQ(Endless().point, 600);
    EXPECT_EQ(StatManager::instance->stats[0].value, 600);

    // Only a strictly better run moves the best score.
    Scene().gameStarted = true;
    Endless().OnStarted();
    for (int i = 0; i < 4; ++i) Endless().OnSpecialEnemyKilled();
    Endless().OnGameOver();
    EXPECT_EQ(StatManager::instance->stats[0].value, 600);
}

TEST(EndlessScore, CoinsWonDuringAndAfterARun) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.StepSeconds(0.6);
    Money().coins = 100;
    Endless().OnStarted();
    Money().coins = 130;
    EXPECT_EQ(Endless().CoinsWon(), 30);
    Endless().OnGameOver();
    EXPECT_EQ(Endless().coinAmount, 0);
    EXPECT_EQ(Endless().CoinsWon(), 30);
    Money().coins = 500;  // a gift after the run is not a coin won in it
    EXPECT_EQ(Endless().CoinsWon(), 30);

    // A run started with nothing reads as no run: the last run's count shows until it ends.
    Money().coins = 0;
    Endless().OnStarted();
    Money().coins = 8;
    EXPECT_EQ(Endless().CoinsWon(), 30);
    Endless().OnGameOver();
    EXPECT_EQ(Endless().CoinsWon(), 8);
}

TEST(RoofCoin, AppearsAfterTheFirstKillBesideTheFighterAndGrows) {
    GameWorld g(GameWorld::ReturningPlayer);
    StartRun(g);
    g.StepSeconds(0.5);
    EXPECT_FALSE(Money().coinSpawned);  // no kill yet
    NpcManager::instance->killCount = 1;
    g.Step();
    ASSERT_TRUE(Money().coinSpawned);
    float d = Money().coinObject->transform.localPosition.x - Fighter().Position().x;
    EXPECT_GE(std::abs(d), 5.f - 1e-4f);
    EXPECT_LE(std::abs(d), 7.f + 1e-4f);
    EXPECT_EQ(d > 0 ? 1 : -1, Money().coinSide);
    g.StepSeconds(0.5);
    EXPECT_TRUE(Money().coinObject->ActiveSelf());
    EXPECT_NEAR(Money().coinObject->transform.localScale.x, 0.07f, 1e-5f);
}

TEST(RoofCoin, FiveInARowMakeACombo_ALapsedCoinEndsIt) {
    GameWorld g(GameWorld::ReturningPlayer);
    StartRun(g);
    NpcManager::instance->killCount = 1;
    StatManager::instance->stats[9].value = 3;
    int before = Money().coins;
    int collectedBefore = StatManager::instance->stats[8].value;
    g.Step();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(CollectCoin(g)) << "coin " << i;
    g.Step();
    EXPECT_EQ(Money().comboCount, 5);
    EXPECT_EQ(Money().highestCoinCombo, 5);
    EXPECT_EQ(Money().coins, before + 10);
    EXPECT_EQ(StatManager::instance->stats[8].value, collectedBefore + 10);
    EXPECT_EQ(StatManager::instance->stats[9].value, 5);
    ASSERT_TRUE(Money().comboText->gameObject().ActiveSelf());
    EXPECT_EQ(Money().comboText->text, "金币 x 5");
    // Each pick-up puts the next coin out at once on the other side.
    EXPECT_TRUE(Money().coinSpawned);

    g.StepSeconds(4.1);
    EXPECT_FALSE(Money().coinSpawned);
    EXPECT_EQ(Money().comboCount, 0);
    EXPECT_FALSE(Money().comboText->gameObject().ActiveSelf());
    EXPECT_EQ(StatManager::instance->stats[9].value, 5);  // the best combo stays
}

TEST(RoofCoin, NoCoinsDuringTheTutorialOrAfterTheRun) {
    GameWorld g(GameWorld::ReturningPlayer);
    StartRun(g);
    TutorialManager::instance->tutorialIndex = 4;
    NpcManager::instance->killCount = 3;
    g.StepSeconds(0.2);
    EXPECT_FALSE(Money().coinSpawned);
    TutorialManager::instance->tutorialIndex = 5;
    g.Step();
    EXPECT_TRUE(Money().coinSpawned);
    Scene().GameOver(true);
    g.StepSeconds(0.5);
    EXPECT_FALSE(Money().coinSpawned);
    EXPECT_FALSE(Money().coinObject->ActiveSelf());
}

}  // namespace rt
