#include "ui/Helpers.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

namespace rt {
namespace {

class CanvasVisibilityTest : public ::testing::Test {
protected:
    // One frame of real time; the game clock is frozen, as under the pause menu.
    void Fade(bool isOpen, bool isButton, float speed = 3) {
        world.clock.timeScale = 0;
        world.clock.unscaledDeltaTime = 0.1f;
        world.clock.deltaTime = 0;
        Helpers::UpdateCanvasVisibilty(group, speed, isOpen, isButton);
    }

    World world;
    GameObject& panel = world.CreateObject("panel");
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
};

TEST_F(CanvasVisibilityTest, OpeningActivatesFromZeroAndGrowsAtSpeedUntilOne) {
    group.alpha = 0.7f;  // a stale value from the last time it was shown
    panel.SetActive(false);
    Fade(true, false);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_NEAR(group.alpha, 0.3f, 1e-5f);  // restarted from 0, then one step of 0.1 s x 3
    Fade(true, false);
    Fade(true, false);
    Fade(true, false);
    EXPECT_EQ(group.alpha, 1.f);
    Fade(true, false);
    EXPECT_EQ(group.alpha, 1.f);
}

TEST_F(CanvasVisibilityTest, ClosingShrinksAtSpeedAndDeactivatesAtZero) {
    group.alpha = 1;
    Fade(false, false, 4);
    EXPECT_NEAR(group.alpha, 0.6f, 1e-5f);
    EXPECT_TRUE(panel.ActiveSelf());
    Fade(false, false, 4);
    Fade(false, false, 4);
    EXPECT_EQ(group.alpha, 0.f);
    EXPECT_FALSE(panel.ActiveSelf());
    // Closed and inactive: nothing more happens.
    Fade(false, false, 4);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(group.alpha, 0.f);
}

TEST_F(CanvasVisibilityTest, ButtonsFollowTheDirectionOnlyWhenAsked) {
    struct Case {
        bool isOpen;
        bool isButton;
        bool expected;
    };
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "open " << c.isOpen << " button " << c.isButton);
        panel.SetActive(true);
        group.alpha = 0.5f;
        group.interactable = group.blocksRaycasts = !c.isButton ? true : !c.expected;
        Fade(c.isOpen, c.isButton);
        EXPECT_EQ(group.interactable, c.expected);
        EXPECT_EQ(group.blocksRaycasts, c.expected);
    }
}

}  // namespace
}  // namespace rt
