#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

#include "combat/Npc.h"
#include "core/SceneManager.h"
#include "economy/BoardClient.h"
#include "economy/ItemManager.h"
#include "economy/LeaderboardsManager.h"
#include "economy/RankContainer.h"
#include "engine/net/NetSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "story/StoryManager.h"
#include "tests/scene/GameWorld.h"
#include "tests/servers/BoardProcess.h"

namespace rt {
namespace {

LeaderboardsManager& Boards() { return *LeaderboardsManager::instance; }

// Frames at the game's pace until `done` holds, for at most ten seconds of wall clock.
bool StepUntil(GameWorld& g, const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        g.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

RankContainer* OwnRow(GameWorld& g) {
    for (RankContainer* row : Boards().rankContainers)
        if (row->playerData.id == g.world.deviceId) return row;
    return nullptr;
}

// Another player's device, writing to the service through the game's own client.
class Rival {
public:
    Rival(const BoardProcess& board, std::string id) : id_(std::move(id)) {
        client_.Configure(&http_, board.Url(), board.CaFile());
        client_.Register(id_, [this](const board::Registration* r) { token_ = r ? r->token : "-"; });
        Wait([&] { return !token_.empty(); });
    }
    // Sends one write and waits for its answer; true when the service took it.
    template <class Write>
    bool Do(Write write) {
        std::optional<bool> taken;
        write(client_, id_, token_, [&](const auto* answer) { taken = answer != nullptr; });
        Wait([&] { return taken.has_value(); });
        return taken.value_or(false);
    }

private:
    void Wait(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            http_.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    HttpClient http_;
    BoardClient client_;
    std::string id_, token_;
};

std::optional<std::string> BoardBinary() {
#ifdef RAILTOP_BOARD_BINARY
    return RAILTOP_BOARD_BINARY;
#else
    if (const char* path = std::getenv("RAILTOP_TEST_BOARD")) return path;
    return std::nullopt;
#endif
}

TEST(LeaderboardService, TheGamePostsAtGameOverShowsItsRankAndReadsTheHolder) {
    auto binary = BoardBinary();
    if (!binary) GTEST_SKIP() << "built without the railtop-board service";
    BoardProcess board(*binary);
    GameWorld g([](KeyValueStore& s) {
        GameWorld::ReturningPlayer(s);
        s.SetString("oldClientVersion", "pineapple");
        s.SetInt("storyLevel", 20);  // a title record
        s.SetString("statValues", "1234|20|0|0|0|0|0|0|0|7|0|0|0");
    });
    g.world.settings.Set(LeaderboardsManager::kAddressSetting, board.Url());
    g.world.settings.Set(LeaderboardsManager::kCaFileSetting, board.CaFile());
    LeaderboardsManager& m = Boards();
    ASSERT_TRUE(StepUntil(g, [&] { return m.serverVersion == "pineapple"; }));

    // A run ends: the reset after it registers the device and posts its values.
    g.StepSeconds(1);  // the menu is up
    SceneManager::instance->StartGame();
    ASSERT_TRUE(StepUntil(
        g, [] { return SceneManager::instance->currentState == SceneManager::State::gameStarted; }));
    SceneManager::instance->GameOver(true);
    ASSERT_TRUE(StepUntil(g, [&] { return m.bestScore == 1234; }));
    EXPECT_EQ(m.bestCoinCombo, 7);
    EXPECT_EQ(m.bestBelt, 20);
    EXPECT_FALSE(g.Store().GetString(LeaderboardsManager::kTokenKey).empty());

    m.Open();
    ASSERT_TRUE(m.isOpen);
    ASSERT_TRUE(StepUntil(g, [&] { return OwnRow(g) != nullptr; }));
    EXPECT_EQ(OwnRow(g)->rank->text, "1.   ");
    EXPECT_EQ(OwnRow(g)->score->text, "1234");
    EXPECT_EQ(OwnRow(g)->shadowBelt->text, "(20)");

    // A name, then the title choice, then the holder record a title fight reads.
    m.ShowNameDialog();
    m.nameInputText->text = "KiRa";
    m.RegisterName();
    ASSERT_TRUE(StepUntil(g, [&] { return OwnRow(g) && OwnRow(g)->name->text.starts_with("KiRa"); }));
    m.OpenTitleMenu();
    m.PickTitle();
    EXPECT_TRUE(m.loadingObject->ActiveSelf());
    ASSERT_TRUE(StepUntil(g, [&] { return !m.loadingObject->ActiveSelf(); }));
    EXPECT_FALSE(m.titleMenu->ActiveSelf()) << "the service took the choice";

    m.GetZorvaneData();
    ASSERT_TRUE(StepUntil(g, [&] { return m.zorvaneData.size() == 5; }));
    const ItemManager& items = *ItemManager::instance;
    EXPECT_EQ(m.zorvaneData, (std::vector<std::string>{g.world.deviceId, "KiRa", items.currentWeapon->id,
                                                       items.currentHat->id, "20"}));
    EXPECT_EQ(g.Store().GetString("zorvaneData"),
              g.world.deviceId + " KiRa " + items.currentWeapon->id + " " + items.currentHat->id + " 20");
    m.UpdateRankings(0);
    ASSERT_TRUE(StepUntil(g, [&] { return OwnRow(g) != nullptr; }));
    EXPECT_EQ(OwnRow(g)->name->text, "KiRa the Zorvane");
    EXPECT_TRUE(OwnRow(g)->editTitle->ActiveSelf());

    // A tab chosen while a page is on its way cancels it: only the last one is shown.
    HttpClient& http = g.world.System<NetSystem>()->http;
    ASSERT_TRUE(StepUntil(g, [&] { return http.InFlight() == 0; }));
    m.UpdateRankings(2);
    m.UpdateRankings(1);
    EXPECT_EQ(http.InFlight(), 1u);
    ASSERT_TRUE(StepUntil(g, [&] { return OwnRow(g) != nullptr; }));
    EXPECT_EQ(m.typeText->text, "coinCombo");

    // A rival takes the title; the next title fight is against him, as the service tells.
    Rival rival(board, "rival1");
    ASSERT_TRUE(rival.Do([](BoardClient& c, auto& id, auto& token, auto done) {
        c.PostValues(id, token, {25, 3, 100}, done);
    }));
    ASSERT_TRUE(rival.Do(
        [](BoardClient& c, auto& id, auto& token, auto done) { c.SetName(id, token, "Milo", done); }));
    ASSERT_TRUE(rival.Do([](BoardClient& c, auto& id, auto& token, auto done) {
        c.SetTitle(id, token, {"sword1h6", "bowlerhat"}, done);
    }));
    m.Close();
    SceneManager::instance->isBeltExamReady = true;
    m.GetZorvaneData();  // as the reset before a title fight does
    ASSERT_TRUE(StepUntil(g, [&] { return !m.zorvaneData.empty() && m.zorvaneData[0] == "rival1"; }));
    EXPECT_EQ(m.zorvaneData, (std::vector<std::string>{"rival1", "Milo", "sword1h6", "bowlerhat", "25"}));
    SceneManager::instance->StartGame();
    ASSERT_TRUE(StepUntil(g, [] { return StoryManager::instance->introCompleted; }));
    // The holder's level and one, after the side his spawn gave him.
    EXPECT_EQ(StoryManager::instance->miniboss->hitSides.size(), 27u);
}

}  // namespace
}  // namespace rt
