// Between runs the fighter fights by himself behind the menu. When an enemy gets him there,
// the fall is the attract mode's own: he stands up again, nothing is counted or stored, the
// host hears of no death, and the next run is a live one.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/CharacterManager.h"
#include "combat/Npc.h"
#include "combat/NpcManager.h"
#include "core/SceneManager.h"
#include "economy/MonetizationManager.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostSystem.h"
#include "tests/scene/GameWorld.h"

namespace rt {

namespace {
using State = SceneManager::State;
using FighterState = CharacterManager::State;
SceneManager& Scene() { return *SceneManager::instance; }
CharacterManager& Fighter() { return *CharacterManager::instance; }

int DeathCalls(GameWorld& g) {
    auto* host = dynamic_cast<DesktopHost*>(&g.world.System<HostSystem>()->host());
    const auto& calls = host->Calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
        return c.find("ShowDie") != std::string::npos;
    }));
}

// Waits for the idle fighter's next enemy and lets it land the killing blow, as one that
// reaches him does; then waits for the fall to play out. False when no enemy came.
bool IdleFighterIsKilled(GameWorld& g) {
    NpcManager& npcs = *NpcManager::instance;
    for (int i = 0; i < 60 * 20; ++i) {
        g.Step();
        for (int side : {-1, 1})
            if (Npc* front = npcs.Front(side); front && front->currentState == Npc::State::Running) {
                front->Hit();
                g.StepSeconds(6);
                return true;
            }
    }
    return false;
}

// Presses Play and checks the run is live: enemies come, and a tap strikes.
void PlayIsALiveRun(GameWorld& g) {
    Scene().StartGame();
    g.StepSeconds(0.6);
    ASSERT_EQ(Scene().currentState, State::gameStarted);
    ASSERT_TRUE(Scene().inputStarted);
    bool enemy = false;
    for (int i = 0; i < 60 * 20 && !enemy; ++i) {
        g.Step();
        enemy = NpcManager::instance->Front(-1) || NpcManager::instance->Front(1);
    }
    EXPECT_TRUE(enemy) << "no enemy came";
    g.Tap(1);
    g.Step();
    EXPECT_EQ(Fighter().currentState, FighterState::Running) << "a tap did not strike";
}
}  // namespace

TEST(AttractMode, OnTheResultScreenTheIdleFighterStandsUpAgainAfterEachFall) {
    for (uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameWorld g(GameWorld::ReturningPlayer, seed);
        g.StepSeconds(0.6);
        Scene().StartGame();
        g.StepSeconds(0.6);
        Scene().GameOver(false);
        g.StepSeconds(1.1);
        ASSERT_EQ(Scene().currentState, State::gameOver);
        const int gameOvers = MonetizationManager::instance->gameOverCount;
        const int deaths = DeathCalls(g);
        for (int fall = 0; fall < 2; ++fall) {
            ASSERT_TRUE(IdleFighterIsKilled(g));
            EXPECT_NE(Fighter().currentState, FighterState::Falling) << "fall " << fall;
            EXPECT_FALSE(NpcManager::instance->paused) << "fall " << fall;
        }
        EXPECT_EQ(MonetizationManager::instance->gameOverCount, gameOvers);
        EXPECT_EQ(DeathCalls(g), deaths);
        PlayIsALiveRun(g);
    }
}

TEST(AttractMode, AReturningPlayersMenuCountsAndStoresNothingWhenTheIdleFighterFalls) {
    for (uint64_t seed : {4, 5}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameWorld g(GameWorld::ReturningPlayer, seed);
        g.StepSeconds(0.6);
        const std::string stats = g.Store().GetString("statValues");
        for (int fall = 0; fall < 2; ++fall) ASSERT_TRUE(IdleFighterIsKilled(g));
        EXPECT_EQ(Scene().currentState, State::trainArrived);
        EXPECT_FALSE(g.Store().HasKey("gameOverCount"));
        EXPECT_EQ(MonetizationManager::instance->gameOverCount, 0);
        EXPECT_EQ(g.Store().GetString("statValues"), stats);
        EXPECT_EQ(DeathCalls(g), 0);
        PlayIsALiveRun(g);
    }
}

// Pressing Play while the idle fighter is down waits until he is up: his fall would end the run.
TEST(AttractMode, PlayWaitsWhileTheIdleFighterIsDown) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.StepSeconds(0.6);
    NpcManager& npcs = *NpcManager::instance;
    Npc* front = nullptr;
    for (int i = 0; i < 60 * 20 && !front; ++i) {
        g.Step();
        for (int side : {-1, 1})
            if (Npc* f = npcs.Front(side); f && f->currentState == Npc::State::Running) front = f;
    }
    ASSERT_NE(front, nullptr);
    front->Hit();
    g.Step();
    Scene().StartGame();
    EXPECT_NE(Scene().currentState, State::gameStarted);
    g.StepSeconds(6);
    PlayIsALiveRun(g);
    EXPECT_EQ(MonetizationManager::instance->gameOverCount, 0);
}

}  // namespace rt
