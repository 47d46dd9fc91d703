/*
 * Checks what coins do around a run: the timed free gift, the paid exam retry, the video reward,
 * the item box, and the limits put on stored numbers. Most tests go through OffersWorld, which
 * gives the gift timer a clock that moves only when the test changes it. Two kinds of time are
 * therefore in play: gift waits pass by adding to that clock, while videos and box animations pass
 * by stepping frames. Results are read from the managers and often from the store as well, to show
 * that a change was saved.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/EndlessManager.h"
#include "core/SceneManager.h"
#include "economy/ItemManager.h"
#include "economy/MonetizationManager.h"
#include "economy/StatManager.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostSystem.h"
#include "engine/ui/Text.h"
#include "story/StoryManager.h"
#include "tests/scene/GameWorld.h"
#include "ui/MenuManager.h"

namespace rt {

namespace {
using namespace std::chrono_literals;
using LocalClock = std::chrono::system_clock;
// The instance is read anew at each call, so a test that builds a second world reaches that
// world's manager and not the first one's.
MonetizationManager& Money() { return *MonetizationManager::instance; }
// A control is shown when the button its label sits on is.
bool ControlShown(Text* label) { return label->transform().Parent()->gameObject().ActiveSelf(); }

// The game with a local clock the test moves by hand.
struct OffersWorld {
    // Declared first, so the world and its managers exist before the constructor body uses
    // Money().
    GameWorld g{GameWorld::ReturningPlayer};
    // A fixed start keeps the gift waits independent of the day and hour the test runs.
    LocalClock::time_point now = LocalClock::from_time_t(1700000000);
    OffersWorld() {
        // The lambda reads the member through this, so adding to now is seen at once, and an
        // OffersWorld must stay where it was built. It is set before the first steps so that those
        // frames already use the test's clock.
        Money().localNow = [this] { return now; };
        g.StepSeconds(0.6);
    }
    // Claims the free gift, closes its award, and returns what it paid, or -1 when it was refused.
    int Claim() {
        // A refusal is recognised by an unchanged balance. The award panel is closed in either
        // case, so calls can follow one another.
        int before = Money().coins;
        Money().OnClaimPressed();
        ItemManager::instance->CloseGotItem();
        return Money().coins == before ? -1 : Money().coins - before;
    }
    // Puts the managers in the state of an exam that ended without a win; the level then sets the
    // price of the retry.
    void AfterFailedExam(int level) {
        SceneManager::instance->isEndless = false;
        StoryManager::instance->levelCompleted = false;
        StoryManager::instance->level = level;
    }
};
}  // namespace

// Each claim restarts the wait from the current time, and the wait must be exceeded, not just
// reached. After the first gift, exactly 3 minutes is refused and one second more is paid. Of the
// six attempts three pay, 200 + 200 + 240 = 640, and the statistic counts just those three.
TEST(FreeGift, TheFirstThreeWaitZeroThreeAndSixMinutesAndPay200_200_240) {
    OffersWorld w;
    EXPECT_EQ(w.Claim(), -1);  // no time has passed: strictly more than 0 minutes is needed
    w.now += 1s;
    EXPECT_EQ(w.Claim(), 200);
    EXPECT_EQ(w.g.Store().GetInt("freeGiftCount"), 1);
    w.now += 3min;
    EXPECT_EQ(w.Claim(), -1);
    w.now += 1s;
    EXPECT_EQ(w.Claim(), 200);
    w.now += 6min;
    EXPECT_EQ(w.Claim(), -1);
    w.now += 1s;
    EXPECT_EQ(w.Claim(), 240);
    EXPECT_EQ(Money().coins, 640);
    EXPECT_EQ(w.g.Store().GetInt("coins"), 640);
    EXPECT_EQ(StatManager::instance->stats[11].value, 3);
}

TEST(FreeGift, AWholeDayAlwaysSuffices) {
    OffersWorld w;
    Money().freeGiftCount = 6;  // 360 minutes
    // Five hours are 300 minutes, short of the 360 that a count of 6 asks for.
    Money().lastGiftTime = w.now - 5h;
    EXPECT_FALSE(Money().CheckForFreeGift());
    EXPECT_EQ(Money().targetMinutes, 360);
    Money().lastGiftTime = w.now - 25h;
    EXPECT_TRUE(Money().CheckForFreeGift());
    EXPECT_TRUE(ControlShown(Money().giftClaim));
    EXPECT_FALSE(Money().giftNotReady->gameObject().ActiveSelf());
}

TEST(FreeGift, TheCountdownShowsHoursAndRoundsMinutesUp) {
    OffersWorld w;
    Money().freeGiftCount = 5;  // 180 minutes
    Money().lastGiftTime = w.now - 59min - 30s;  // 2 h 0 min 30 s to go
    EXPECT_FALSE(Money().CheckForFreeGift());
    // 180 minutes less 59 min 30 s leaves 120 min 30 s: two full hours, and the remaining half
    // minute is shown as 1m.
    EXPECT_EQ(Money().giftNotReady->text, "下个礼物将在 2h 1m 获得");
    EXPECT_TRUE(Money().giftNotReady->gameObject().ActiveSelf());
    EXPECT_FALSE(ControlShown(Money().giftClaim));
}

// Carries the stored text from one world into another to show that the claim time survives a
// restart.
TEST(FreeGift, TheClaimTimeIsStoredAndReadBack_GarbageCountsAsNow) {
    OffersWorld w;
    w.now += 1s;
    ASSERT_EQ(w.Claim(), 200);
    std::string stored = w.g.Store().GetString("lastGiftTime");
    GameWorld again([&](KeyValueStore& s) {
        GameWorld::ReturningPlayer(s);
        s.SetString("lastGiftTime", stored);
        s.SetInt("freeGiftCount", 1);
    });
    // Set before the first step, in which the time is read. Being two minutes later than the
    // claim, this clock would give a different value if the stored text were ignored.
    Money().localNow = [&w] { return w.now + 2min; };
    again.Step();
    EXPECT_EQ(Money().lastGiftTime, w.now);

    // Garbage, and years no clock can hold, read as now.
    for (const char* text : {"next tuesday", "1000-01-01 00:00:00", "9999-12-31 23:59:59", "1677-01-01 00:00:00"}) {
        GameWorld broken([text](KeyValueStore& s) { s.SetString("lastGiftTime", text); });
        // One hour past the earlier claim, so the expected value cannot come from the time stored
        // before.
        LocalClock::time_point fixed = w.now + 1h;
        Money().localNow = [fixed] { return fixed; };
        broken.Step();
        EXPECT_EQ(Money().lastGiftTime, fixed) << text;
    }
}

// Stored numbers at the edges of 32 bits are brought into range before the game counts with
// them: a whole run and its game over neither overflow nor store a wrapped value.
TEST(StoredRanges, ExtremeStoredNumbersAreReadIntoRange) {
    struct Case {
        int32_t coins, gameOvers, stat, level;
    };
    // The two cases put each number at opposite ends: coins at the minimum with the counts at the
    // maximum, then the reverse, with a negative level in the second.
    for (Case c : {Case{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX}, Case{INT32_MAX, INT32_MIN, INT32_MIN, -5}}) {
        GameWorld g([&](KeyValueStore& s) {
            GameWorld::ReturningPlayer(s);
            s.SetInt("coins", c.coins);
            s.SetInt("gameOverCount", c.gameOvers);
            s.SetInt("storyLevel", c.level);
            std::string stats;
            // Thirteen values joined by "|", with no separator before the first.
            for (int i = 0; i < 13; ++i) stats += (i ? "|" : "") + std::to_string(c.stat);
            s.SetString("statValues", stats);
        });
        g.StepSeconds(0.6);
        SceneManager::instance->StartGame();
        g.StepSeconds(0.6);
        SceneManager::instance->GameOver(false);
        g.StepSeconds(1.2);
        for (const char* key : {"coins", "gameOverCount"}) {
            EXPECT_GE(g.Store().GetInt(key), 0) << key;
            // One above the limit is allowed because the game over in this run adds 1 to a count
            // that was already brought down to the limit.
            EXPECT_LE(g.Store().GetInt(key), kMaxStoredCount + 1) << key;
        }
        EXPECT_GE(StoryManager::instance->level, 0);
        for (const Stat& stat : StatManager::instance->stats) {
            EXPECT_GE(stat.value, 0) << stat.description;
            EXPECT_LE(stat.value, kMaxStoredCount) << stat.description;
        }
    }
}

TEST(ExamRetry, CostsByLevelAndTheOfferText) {
    struct Case {
        int level, cost;
    };
    // Level 0 is free, and the price has stopped rising by level 12, since 12 and 15 both cost
    // 600.
    for (Case c : {Case{0, 0}, {1, 200}, {6, 300}, {12, 600}, {15, 600}})
        EXPECT_EQ(MonetizationManager::RetryCost(c.level), c.cost) << "level " << c.level;

    OffersWorld w;
    w.AfterFailedExam(6);
    Money().OnGameOver();
    EXPECT_TRUE(Money().willShowItem);
    EXPECT_EQ(Money().beltExam->text, "再试一次 300 金币");
    EXPECT_TRUE(ControlShown(Money().beltExam));
    EXPECT_FALSE(ControlShown(Money().coinClaim));

    Money().coins = 299;  // too few: nothing is spent, no exam starts, the menu opens on tab 2
    Money().OnBeltExamAgainPressed();
    EXPECT_EQ(Money().coins, 299);
    EXPECT_FALSE(SceneManager::instance->gameStarted);
    EXPECT_TRUE(MenuManager::instance->isOpen);
    EXPECT_EQ(MenuManager::instance->currentPanelIndex, 2);
    MenuManager::instance->Close();
    Money().coins = 350;
    Money().OnBeltExamAgainPressed();
    // The retry at level 6 costs 300, so 350 leaves 50, and the store must agree at once.
    EXPECT_EQ(Money().coins, 50);
    EXPECT_EQ(w.g.Store().GetInt("coins"), 50);
    // The retry is an exam run, which consumes the waiting exam as it starts.
    EXPECT_FALSE(SceneManager::instance->isEndless);
    EXPECT_EQ(w.g.Store().GetString("BeltExam"), "false");
    EXPECT_TRUE(SceneManager::instance->gameStarted);
}

TEST(VideoOffer, ByGameOverCount) {
    struct Case {
        int count;
        bool offered;
    };
    // 10 always; remainder 2 always; remainder 0 never (10 has remainder 1: its own rule wins).
    for (Case c : {Case{10, true}, {2, true}, {5, true}, {8, true}, {0, false}, {3, false}, {6, false}, {9, false}}) {
        // Three seeds show that these counts do not depend on the random draw. Counts such as 1
        // and 4 fall under none of the rules above and are left out.
        for (uint64_t seed : {1u, 2u, 3u}) {
            OffersWorld w;
            w.g.world.random.Seed(seed);
            Money().gameOverCount = c.count;
            Money().OnGameOver();
            EXPECT_EQ(Money().willShowAd, c.offered) << "count " << c.count << " seed " << seed;
            // The offer is judged by the count before this game over; the raised count is for the
            // next one.
            EXPECT_EQ(Money().gameOverCount, c.count + 1);
            EXPECT_EQ(w.g.Store().GetInt("gameOverCount"), c.count + 1);
        }
    }
}

// Tripling adds twice the coins won. 30 coins give 60 more, which beats 50; 25 give exactly 50,
// which does not, so the flat offer and its text are used.
TEST(VideoOffer, TriplesTheRunsCoinsWhenThatBeatsFifty) {
    struct Case {
        int won, amount;
        const char* text;
    };
    for (Case c : {Case{30, 60, "x3 金币 (+60)"}, {25, 50, "观看视频: +50 金币"}}) {
        OffersWorld w;
        SceneManager::instance->isEndless = true;
        EndlessManager::instance->coinsWon = c.won;
        // A count of 2 brings the offer whatever the random draw, so the amount can be checked.
        Money().gameOverCount = 2;
        Money().OnGameOver();
        ASSERT_TRUE(Money().willShowAd);
        EXPECT_EQ(Money().watchToWinAmount, c.amount);
        EXPECT_EQ(Money().watchToWin->text, c.text);
    }
}

TEST(VideoOffer, TheRewardPaysOnceTheVideoHasRun) {
    OffersWorld w;
    // The waiting times below belong to the desktop host's video, so the test stops if the world
    // runs on another host.
    auto* host = dynamic_cast<DesktopHost*>(&w.g.world.System<HostSystem>()->host());
    ASSERT_NE(host, nullptr);
    Money().watchToWinAmount = 60;
    Money().willShowAd = true;
    int before = Money().coins;
    Money().OnWatchPressed();
    w.g.StepSeconds(1.5);
    EXPECT_EQ(Money().coins, before);  // the video is still playing
    // This brings the total to 2.1 seconds; the payment has to fall between 1.5 and 2.1 seconds
    // after the press.
    w.g.StepSeconds(0.6);
    EXPECT_EQ(Money().coins, before + 60);
    EXPECT_FALSE(Money().willShowAd);
    ASSERT_NE(ItemManager::instance->loadingObject, nullptr);
    EXPECT_FALSE(ItemManager::instance->loadingObject->ActiveSelf());
    EXPECT_EQ(w.g.Store().GetInt("coins"), before + 60);
}

// Each box costs 200 coins, so three take 650 down to 50 and the spending statistic to 600. A
// fourth press cannot be paid for and changes no coins.
TEST(ItemBox, TheFirstThreeAreVikingSword1h0AndDagger2) {
    OffersWorld w;
    SceneManager::instance->isEndless = true;
    Money().coins = 650;
    const char* expected[] = {"viking", "sword1h0", "dagger2"};
    for (int i = 0; i < 3; ++i) {
        Money().OnClaimWithCoinPressed();
        w.g.StepSeconds(1);  // the box is caught, the panel opens
        ItemManager::instance->CloseGotItem();
    }
    EXPECT_EQ(Money().coins, 50);
    EXPECT_EQ(Money().gotItemCount, 3);
    EXPECT_EQ(w.g.Store().GetInt("gotItemCount"), 3);
    EXPECT_EQ(StatManager::instance->stats[10].value, 600);
    for (const char* id : expected) EXPECT_EQ(w.g.Store().GetString(ItemManager::OwnedKey(id)), "true") << id;
    // A new item is put on as it is won. The hat from the first box stays because the next two
    // hold weapons, and the dagger replaces the sword.
    EXPECT_EQ(w.g.Store().GetString("currentHat"), "viking");
    EXPECT_EQ(w.g.Store().GetString("currentWeapon"), "dagger2");
    Money().OnClaimWithCoinPressed();  // 50 coins: refused
    EXPECT_EQ(Money().coins, 50);
    EXPECT_EQ(Money().coinNotReady->text, "花费:150金币复活");
}

TEST(ItemBox, AnOwnedFirstBoxIsADuplicateThatChangesNothing) {
    OffersWorld w;
    SceneManager::instance->isEndless = true;
    ItemManager& items = *ItemManager::instance;
    items.Own(*items.hatsById.Find("viking"));
    // Counted after the hat was added by hand, so an equal count later means that the box added
    // nothing.
    int owned = items.itemCount;
    Money().coins = 200;
    Money().OnClaimWithCoinPressed();
    // No frame is stepped after the press: the prize is settled within the call. A duplicate still
    // uses up its place in the fixed order, so gotItemCount rises, but the hat is not put on.
    EXPECT_EQ(items.itemCount, owned);
    EXPECT_EQ(StatManager::instance->stats[12].value, 1);
    EXPECT_EQ(items.currentHat->id, "hat0");
    EXPECT_EQ(Money().gotItemCount, 1);
}

}  // namespace rt
