/*
 * Exercises the leaderboard screen inside a freshly booted game world, from the stored client
 * version to the rows on display. No ranking service answers in these tests, so a page is built by
 * hand, put into the manager's rankingInfo and turned into rows by UpdateLeaderboardData. The
 * manager is reached through its static instance, so a GameWorld has to exist before any helper
 * touches it. What the store holds at boot matters too: a different stored client version triggers
 * a one-time reset that would alter the player's data under a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/ItemManager.h"
#include "economy/LeaderboardsManager.h"
#include "economy/RankContainer.h"
#include "economy/StatManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "story/StoryManager.h"
#include "tests/scene/GameWorld.h"
#include "ui/MenuManager.h"

namespace rt {
namespace {

// Dereferences the instance unchecked, so call it only after the test has built its GameWorld.
LeaderboardsManager& Boards() { return *LeaderboardsManager::instance; }

// Passed to the GameWorld constructor to fill the store before boot. The version string has to
// equal the one the client writes itself, or the one-time reset runs and clears the statistics.
void OnThisVersion(KeyValueStore& s) {
    GameWorld::ReturningPlayer(s);
    s.SetString("oldClientVersion", "pineapple");
}

// Score is derived from the rank, so a row can be recognised by its text: rank 2 carries a score
// of 2000. Scores therefore rise with the rank number, the reverse of a real board, and no test
// here may rely on their order.
board::PlayerData Player(std::string id, int ranking, int beltLevel, std::string name = "Rider") {
    return {std::move(id), std::move(name), beltLevel, 10 * ranking, 1000 * ranking, ranking};
}

// A page as the service would send it: `count` consecutive ranks from `firstRank`, the row at
// `ownAt` being this device's.
board::RankingInfo Page(const std::string& device, int firstRank, int count, int ownAt) {
    board::RankingInfo info;
    // With firstRank 400 and ownAt 50, the row at index 50 gets the device id and rank 450, while
    // its neighbours are dev449 and dev451. An ownAt outside 0 to count - 1 would leave the page
    // without an own row although midPos still points there.
    for (int k = 0; k < count; ++k)
        info.playerData.push_back(
            Player(k == ownAt ? device : "dev" + std::to_string(firstRank + k), firstRank + k, 3));
    info.generalData.midPos = ownAt;
    return info;
}

// The screen open on this version with `page` shown, as when the service answers.
void ShowPage(GameWorld& g, board::RankingInfo page) {
    // Open refuses and shows the version popup unless the server version is known and equal to the
    // client's, so this has to come first.
    Boards().serverVersion = LeaderboardsManager::clientVersion;
    Boards().Open();
    // The page has to be in place before UpdateLeaderboardData, which builds the rows from it.
    Boards().rankingInfo = std::move(page);
    Boards().UpdateLeaderboardData();
    g.Step();
}

// Returns the first row with this id, or null if none has it. UpdateRankings empties the row list,
// so look a row up again after a tab change instead of keeping the pointer.
RankContainer* RowOf(const std::string& id) {
    for (RankContainer* row : Boards().rankContainers)
        if (row->playerData.id == id) return row;
    return nullptr;
}

// The reset caps the story level at 16 and zeroes the statistics. A stored level of 20 comes down
// to 16, while 12 is below the cap and stays. With the current version stored, both the level and
// the best score of 5000 survive.
TEST(Leaderboards, TheOneTimeResetRunsOnANewClientVersionOnly) {
    const struct {
        const char* stored;  // "oldClientVersion"; null: absent
        int storyLevel, expectedLevel, expectedBestScore;
    } cases[] = {
        {nullptr, 0, 0, 0}, {"pineapple", 20, 20, 5000}, {"banana", 20, 16, 0}, {"banana", 12, 12, 0}};
    for (const auto& c : cases) {
        GameWorld g([&](KeyValueStore& s) {
            GameWorld::ReturningPlayer(s);
            if (c.stored) s.SetString("oldClientVersion", c.stored);
            s.SetInt("storyLevel", c.storyLevel);
            // The position in this list is the index in StatManager::stats: 5000 lands in slot 0
            // and 77 in slot 9, so one early and one late slot show whether the whole list was
            // kept or cleared.
            s.SetString("statValues", "5000|0|0|0|0|0|0|0|0|77|0|0|0");
        });
        g.Step();
        const char* label = c.stored ? c.stored : "(absent)";
        // The current version is in the store after each case, so the next launch finds a match
        // and leaves the data alone.
        EXPECT_EQ(g.Store().GetString("oldClientVersion"), "pineapple") << label;
        EXPECT_EQ(g.Store().GetInt("storyLevel"), c.expectedLevel) << label;
        EXPECT_EQ(StoryManager::instance->level, c.expectedLevel) << label;
        EXPECT_EQ(StatManager::instance->stats[0].value, c.expectedBestScore) << label;
        EXPECT_EQ(StatManager::instance->stats[9].value, c.expectedBestScore ? 77 : 0) << label;
    }
}

// Two refusals share one popup and differ in the text: a server version not yet known asks for
// another try, a different one asks for an update. In both cases isOpen stays false.
TEST(Leaderboards, WithoutAKnownServerVersionTheScreenOnlySaysWhy) {
    GameWorld g(OnThisVersion);
    g.Step();
    LeaderboardsManager& m = Boards();
    EXPECT_FALSE(m.HasService());
    m.Open();
    EXPECT_FALSE(m.isOpen);
    EXPECT_TRUE(m.wrongVersionPopup->ActiveSelf());
    EXPECT_EQ(m.versionPopText->text, "FETCHING DATA\nPLEASE TRY AGAIN");
    m.CloseVersionPopup();
    EXPECT_FALSE(m.wrongVersionPopup->ActiveSelf());

    m.serverVersion = "quince";  // a newer board
    m.Open();
    EXPECT_FALSE(m.isOpen);
    EXPECT_EQ(m.versionPopText->text, "LEADERBOARDS HAS BEEN RESET\nPLEASE UPDATE YOUR GAME");
    g.StepSeconds(1);
    EXPECT_FALSE(m.menuCanvas->gameObject().ActiveSelf()) << "the screen never opens";
}

TEST(Leaderboards, TheMainMenusTabOpensTheScreen) {
    GameWorld g(OnThisVersion);
    g.StepSeconds(1);
    MenuManager& menu = *MenuManager::instance;
    menu.Open();
    // Panels are counted from zero, so 3 is the fourth tab.
    menu.ChangePanel(3);
    g.StepSeconds(1);
    GameObject* open = g.world.Find("OpenLeaderboards");
    ASSERT_NE(open, nullptr) << "the fourth tab shows its button";
    open->GetComponent<Button>()->Submit();
    g.Step();
    EXPECT_FALSE(menu.isOpen) << "the menu makes way for the screen";
    EXPECT_TRUE(Boards().wrongVersionPopup->ActiveSelf()) << "no service here: the screen says why";
}

// Length is checked before the alphabet, so the empty name gets the length message. Four
// characters are enough, upper and lower case may mix, and digits, spaces and accented letters are
// refused.
TEST(Leaderboards, NamesAreCheckedBeforeTheyAreSent) {
    GameWorld g(OnThisVersion);
    g.Step();
    LeaderboardsManager& m = Boards();
    const struct {
        const char* name;
        const char* error;  // empty: accepted
    } cases[] = {{"abc", "Your name needs to be at least 4 characters long"},
                 {"abcd1", "Only english characters are allowed"},
                 {"KiRa", ""},
                 {"", "Your name needs to be at least 4 characters long"},
                 {"Zoëy", "Only english characters are allowed"},
                 {"ab cd", "Only english characters are allowed"}};
    for (const auto& c : cases) {
        // An accepted name closes the dialog, so it is opened anew for each case.
        m.ShowNameDialog();
        m.nameInputText->text = c.name;
        m.RegisterName();
        EXPECT_EQ(m.nameErrorText->text, c.error) << c.name;
        EXPECT_EQ(m.nameContainer->ActiveSelf(), *c.error != '\0')
            << c.name << ": the dialog stays open on a refusal";
    }
}

TEST(Leaderboards, TheKeyboardTypesLettersInEitherCaseUpToTheLongestName) {
    GameWorld g(OnThisVersion);
    g.Step();
    LeaderboardsManager& m = Boards();
    m.ShowNameDialog();
    // The name typed has 27 letters. The first 16 are kept and the rest ignored, so the delete
    // that follows leaves 15.
    for (char c : std::string("RailtopRiderOfTheNightTrain")) m.TypeLetter(c);
    EXPECT_EQ(m.nameInputText->text, "RailtopRiderOfTh");
    m.DeleteLetter();
    EXPECT_EQ(m.nameInputText->text, "RailtopRiderOfT");
}

// A belt level maps to beltColors[level - 1], so level 16 reads entry 15. Level 0 has no entry and
// gets a fully transparent white instead, which keeps the index from going below zero.
TEST(Leaderboards, RowsShowBeltsAndTheTitleRecordInBrackets) {
    GameWorld g(OnThisVersion);
    g.Step();
    const auto& colors = ItemManager::instance->beltColors;
    board::RankingInfo page;
    page.playerData = {Player("holder", 1, 16, "Kira"), Player("red", 2, 15), Player("yellow", 3, 2),
                       Player("stripeless", 4, 1), Player("beginner", 5, 0)};
    ShowPage(g, page);

    const struct {
        const char* id;
        const char* shadow;
        Color belt;
        bool stripe;
    } cases[] = {{"holder", "(16)", colors[15], false},
                 {"red", "", colors[14], true},
                 {"yellow", "", colors[1], false},
                 {"stripeless", "", colors[0], false},
                 {"beginner", "", Color{1, 1, 1, 0}, false}};
    for (const auto& c : cases) {
        RankContainer* row = RowOf(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(row->shadowBelt->text, c.shadow) << c.id;
        EXPECT_EQ(row->belt->color, c.belt) << c.id;
        EXPECT_EQ(row->altBelt->gameObject().ActiveSelf(), c.stripe) << c.id;
    }
    EXPECT_EQ(colors[15], Color::Hex(0x111111)) << "level 16 wears the black belt";
    EXPECT_EQ(colors[14], Color::Hex(0xD12B2B)) << "level 15 wears the red one";
    EXPECT_EQ(RowOf("red")->rank->text, "2.   ");
    EXPECT_EQ(RowOf("red")->score->text, "2000");
    EXPECT_EQ(RowOf("holder")->name->text, "Kira") << "nobody holds the title: no suffix";
    RankContainer* nameless = RowOf("beginner");
    // The row is filled a second time with its own index, now with an empty name, to reach the
    // placeholder text.
    nameless->Initialize(Player("beginner", 5, 0, ""), nameless->index);
    EXPECT_EQ(nameless->name->text, "Nameless");
}

TEST(Leaderboards, TheHolderRecordNamesTheTitleRow) {
    GameWorld g([](KeyValueStore& s) {
        OnThisVersion(s);
        // The record is one string of five fields split at spaces: id, name, weapon, hat and
        // level. The id in front is that of the first row below.
        s.SetString("zorvaneData", "holder Kira sword1h7 hat3 30");
    });
    g.Step();
    ASSERT_EQ(Boards().zorvaneData.size(), 5u);
    EXPECT_EQ(Boards().zorvaneData[4], "30");
    board::RankingInfo page;
    page.playerData = {Player("holder", 1, 30, "Kira"), Player("other", 2, 16, "Milo"),
                       Player(g.world.deviceId, 3, 12, "Self")};
    ShowPage(g, page);
    EXPECT_EQ(RowOf("holder")->name->text, "Kira the Zorvane");
    EXPECT_EQ(RowOf("other")->name->text, "Milo");
    EXPECT_FALSE(RowOf("holder")->editTitle->ActiveSelf()) << "only the holder's own device edits the title";

    Boards().OpenTitleMenu();
    EXPECT_TRUE(Boards().titleMenu->ActiveSelf());
    const ItemManager& items = *ItemManager::instance;
    EXPECT_EQ(Boards().titleDropdown->text,
              items.currentWeapon->GetName() + "  ·  " + items.currentHat->GetName());
    Boards().PickTitle();  // no service: nothing to wait for
    EXPECT_FALSE(Boards().loadingObject->ActiveSelf());
    Boards().CloseTitleMenu();
    EXPECT_FALSE(Boards().titleMenu->ActiveSelf());

    // SetZorvaneData writes through to the store. An empty list removes the key, and five fields
    // are joined with spaces into the same form that is read at boot.
    Boards().SetZorvaneData({});
    EXPECT_FALSE(g.Store().HasKey("zorvaneData")) << "an empty record: nobody holds the title";
    Boards().SetZorvaneData({"dev9", "Nameless", "fist0", "hat0", "16"});
    EXPECT_EQ(g.Store().GetString("zorvaneData"), "dev9 Nameless fist0 hat0 16");
}

// The own row sits at index 50 of a page starting at rank 400, so it has rank 450 and the view is
// centred there at first.
TEST(Leaderboards, ThePageOpensOnThePlayersOwnRowAndFarScrollingAsksForANewOne) {
    GameWorld g(OnThisVersion);
    g.Step();
    LeaderboardsManager& m = Boards();
    ShowPage(g, Page(g.world.deviceId, 400, board::api::kMaxPageSize, 50));
    RankContainer* own = RowOf(g.world.deviceId);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(m.currentMidRankContainer, own);
    EXPECT_EQ(m.bestScore, own->playerData.score);
    EXPECT_TRUE(own->gameObject().ActiveSelf()) << "the own row is in the window";
    EXPECT_EQ(own->image->color, (Color{1, 208 / 255.f, 92 / 255.f, 0.5f}));
    EXPECT_FALSE(m.rankContainers.front()->gameObject().ActiveSelf()) << "rows outside the window are hidden";
    g.StepSeconds(1);
    EXPECT_EQ(m.menuCanvas->alpha, 1);

    // The distance is far larger than the list, so this also shows that scrolling stops at the
    // first row. Negative values move towards the better ranks.
    m.Scroll(-1e6f);  // to the top of the loaded rows
    g.Step();
    ASSERT_NE(m.actualMidRankContainer, nullptr);
    // The page starts at 400, so a middle row below 410 is more than 40 ranks away from 450, which
    // is enough to move the centre.
    EXPECT_LT(m.actualMidRankContainer->playerData.ranking, 410);
    EXPECT_EQ(m.currentMidRankContainer, m.actualMidRankContainer) << "more than 40 ranks off: a new centre";
    EXPECT_TRUE(m.rankContainers.front()->gameObject().ActiveSelf());

    // A tab starts over; the rows come back from the kept ones.
    size_t rows = m.rankContainers.size();
    m.UpdateRankings(0);
    EXPECT_TRUE(m.rankContainers.empty());
    EXPECT_EQ(m.typeText->text, "beltLevel");
    EXPECT_EQ(m.ranking1Text->color, (Color{0, 225 / 255.f, 113 / 255.f, 1}));
    EXPECT_EQ(m.ranking3Text->color, Color::White());
    // The new page has exactly as many entries as there were rows before, so the count can be
    // compared after the rebuild.
    m.rankingInfo = Page(g.world.deviceId, 1, static_cast<int>(rows), 0);
    m.UpdateLeaderboardData();
    EXPECT_EQ(m.rankContainers.size(), rows);
    m.Close();
    g.StepSeconds(1);
    EXPECT_FALSE(m.menuCanvas->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace rt
