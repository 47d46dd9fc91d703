#include <gtest/gtest.h>

#include "combat/CharacterManager.h"
#include "core/SceneManager.h"
#include "engine/input/Replay.h"
#include "tests/scene/GameWorld.h"

namespace rt {

TEST(Replay, AHandWrittenRunPressesPlayAndStrikesLeftLeftRight) {
    ParsedReplay parsed = LoadReplay(RAILTOP_TEST_REPLAYS "/strike-left-left-right.replay");
    ASSERT_TRUE(parsed.replay) << parsed.error;
    GameWorld g(*parsed.replay);
    g.PlayReplay();

    EXPECT_EQ(g.world.clock.frameCount, 240);
    EXPECT_EQ(SceneManager::instance->runsStarted, 1);
    EXPECT_EQ(SceneManager::instance->currentState, SceneManager::State::gameStarted);
    // Three strikes walked the combo three steps; the last one faced right.
    EXPECT_EQ(CharacterManager::instance->comboIndex, 3);
    EXPECT_EQ(CharacterManager::instance->side, 1);
    // The recorded store is where the run began: no first-launch tutorial.
    EXPECT_EQ(g.Store().GetString("FirstStart"), "false");
}

}  // namespace rt
