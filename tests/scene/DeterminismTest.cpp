#include <gtest/gtest.h>

#include <cstdint>

#include "app/GameSetup.h"
#include "core/SceneManager.h"
#include "tests/scene/GameWorld.h"

namespace rt {

namespace {

// Fifteen seconds of a returning player's run, tapping left and right in a fixed rhythm.
uint64_t ScriptedRunHash(uint64_t seed) {
    GameWorld g(GameWorld::ReturningPlayer, seed);
    g.StepSeconds(0.6);
    SceneManager::instance->StartGame();
    g.StepSeconds(0.6);
    for (int i = 0; i < 45; ++i) {
        g.Tap(i % 3 == 0 ? -1 : 1);
        g.Step(20);
    }
    return GameSceneHash(g.world);
}

}  // namespace

TEST(Determinism, AScriptedRunEndsInItsKnownState) {
    uint64_t first = ScriptedRunHash(7);
    // Changes only when a change to the game means it to; then set the new value here.
    EXPECT_EQ(first, 0xc21d5bde2d80aae2ull) << std::hex << first;
    EXPECT_EQ(first, ScriptedRunHash(7));  // the same seed and frames give the same scene
    EXPECT_NE(first, ScriptedRunHash(8));
}

}  // namespace rt
