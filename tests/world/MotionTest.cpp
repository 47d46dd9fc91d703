/*
 * Runs small motion components in a bare World and checks the transforms they leave behind. Each
 * world test creates its objects, sets the components' public fields, then advances the clock
 * through the Step helper in frames of a sixtieth of a second. PingPongValue is checked directly,
 * with no world at all.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "world/motion/InitialButtonSpiker.h"
#include "world/motion/InstantDestroy.h"
#include "world/motion/Jump.h"
#include "world/motion/PingPong.h"
#include "world/motion/PingPongMath.h"
#include "world/motion/Rotater.h"
#include "world/motion/UpAndDown.h"

namespace rt {

namespace {
void Step(World& w, int frames) {
    for (int i = 0; i < frames; ++i) w.Step(1.0 / 60);
}
}  // namespace

TEST(Motion, PingPongRisesAndFallsBack) {
    struct Case {
        float t, length, value;
    };
    // Past the length the value comes back down: at 1.5 it is 0.5 beyond the top, so 0.5. Negative
    // time mirrors positive, and a zero length must give 0.
    const Case cases[] = {{0, 1, 0}, {0.5f, 1, 0.5f},  {1, 1, 1}, {1.5f, 1, 0.5f},
                          {2, 1, 0}, {-0.5f, 1, 0.5f}, {3, 0, 0}};
    for (const Case& c : cases) EXPECT_NEAR(PingPongValue(c.t, c.length), c.value, 1e-5) << c.t;
}

TEST(Motion, AtTimeScaleZeroThePulseGoesOnWhileTheBobsStop) {
    World w;
    GameObject& pulse = w.CreateObject("Pulse");
    auto& pingPong = pulse.AddComponent<PingPong>();
    pingPong.speed = 1;
    pingPong.minSize = 1;
    pingPong.maxSize = 2;
    GameObject& bob = w.CreateObject("Bob");
    bob.transform.localPosition = {3, 1, 0};
    bob.AddComponent<Jump>();
    GameObject& lift = w.CreateObject("Lift");
    auto& upAndDown = lift.AddComponent<UpAndDown>();
    upAndDown.minY = 0;
    upAndDown.maxY = 1;
    Step(w, 20);
    w.clock.timeScale = 0;
    // One frame runs at scale zero before sampling, so anything that settles in that frame isn't
    // taken for movement.
    Step(w, 1);
    float size = pulse.transform.localScale.x;
    Vec3 bobAt = bob.transform.localPosition, liftAt = lift.transform.localPosition;
    Step(w, 15);
    EXPECT_NE(pulse.transform.localScale.x, size);
    EXPECT_EQ(bob.transform.localPosition, bobAt);
    EXPECT_EQ(lift.transform.localPosition, liftAt);
    EXPECT_FLOAT_EQ(bobAt.x, 3);
    EXPECT_GE(bobAt.y, 1);
    EXPECT_LE(bobAt.y, 1.015f);
}

TEST(Motion, UpAndDownWithEqualBoundsStaysPut) {
    World w;
    GameObject& lift = w.CreateObject("Lift");
    auto& upAndDown = lift.AddComponent<UpAndDown>();
    // A range of zero width: a division by it would give NaN, which fails the comparison below.
    upAndDown.minY = upAndDown.maxY = 0.7f;
    Step(w, 30);
    EXPECT_FLOAT_EQ(lift.transform.localPosition.y, 0.7f);
}

TEST(Motion, TwoJumpsBobOutOfStep) {
    World w(4);
    GameObject& a = w.CreateObject("A");
    auto& ja = a.AddComponent<Jump>();
    GameObject& b = w.CreateObject("B");
    auto& jb = b.AddComponent<Jump>();
    Step(w, 10);
    // Equal offsets would make the height comparison below meaningless, so the test stops here.
    ASSERT_NE(ja.randomTime, jb.randomTime);
    EXPECT_NE(a.transform.localPosition.y, b.transform.localPosition.y);
}

TEST(Motion, RotaterSpinsInTheWorldAndStandInsRemoveThemselves) {
    World w;
    GameObject& wheel = w.CreateObject("Wheel");
    wheel.AddComponent<Rotater>().speed = {0, 0, 90};
    w.CreateObject("StandIn").AddComponent<InstantDestroy>();
    Step(w, 60);
    // Sixty frames at 90 degrees per second make 90 degrees; the tolerance of 2 covers one frame's
    // turn of 1.5.
    EXPECT_NEAR(wheel.transform.EulerAngles().z, 90, 2);
    EXPECT_EQ(w.Find("StandIn"), nullptr);
}

TEST(Motion, TheSpikedButtonIsClickedOnceAndReleasedAtStart) {
    World w;
    GameObject& o = w.CreateObject("Tab");
    auto& button = o.AddComponent<Button>();
    int clicks = 0;
    // Attached before the first step, because the click comes within that step.
    button.onClick.AddListener([&clicks] { ++clicks; });
    o.AddComponent<InitialButtonSpiker>().button = &button;
    Step(w, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.IsHighlighted());
    EXPECT_FALSE(button.IsPressed());
}

}  // namespace rt
