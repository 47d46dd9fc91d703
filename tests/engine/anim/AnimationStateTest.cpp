/*
 * Steps an AnimationState by hand over the small test skeleton and compares the events and
 * completions it reports with exact sequences. StateTest logs both streams into one list, so their
 * order against each other is checked as well. Time moves only through Update, which makes the
 * leftover of a long step, the start of a queued animation and a replacement from inside a
 * callback easy to reach. The last two tests check easing between keys and the path from a state
 * through Apply to world bone maps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "tests/engine/anim/TestSkeleton.h"

namespace rt {
namespace {

// Records "animation:event" for every event, "animation:done" for every completion.
struct Recorder {
    // The handlers capture this, so a Recorder must stay at its address for as long as the state
    // can fire.
    explicit Recorder(AnimationState& s) {
        s.events.Subscribe([this](const TrackEntry& e, const EventData& ev) {
            log.push_back(std::string(e.AnimationName()) + ":" + ev.name);
        });
        s.completions.Subscribe([this](const TrackEntry& e) {
            log.push_back(std::string(e.AnimationName()) + ":done");
        });
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

struct StateTest : ::testing::Test {
    std::shared_ptr<const SkeletonData> data = test::TestSkeletonData();
    // Member order matters: the state is built from data, and rec subscribes to the state, so each
    // must exist before the next.
    AnimationState state{*data};
    Recorder rec{state};

    // Rounds the time up to whole steps; the small margin is there for rounding in the summed t.
    void Run(float seconds, float step = 1.f / 60) {
        for (float t = 0; t < seconds - 1e-6f; t += step) state.Update(step);
    }
};

TEST_F(StateTest, EachEventFiresOnceInOrderAndNotAgainAfterTheEnd) {
    ASSERT_NE(state.SetAnimation("strike", false), nullptr);
    Run(2.0f);
    // D sits at time 1, the very end of the animation, and has to come before the completion. The
    // second half of the run shows that nothing repeats.
    EXPECT_EQ(rec.log, (Log{"strike:A", "strike:B", "strike:C", "strike:D", "strike:done"}));
    EXPECT_EQ(state.CurrentName(), "strike");  // holds its last frame
    EXPECT_TRUE(state.Current()->IsComplete());
}

TEST_F(StateTest, TimeScaleZeroFiresNothingAndHighTimeScaleFiresEverySkippedEventInOrder) {
    state.SetAnimation("strike", false);
    state.timeScale = 0;
    Run(1.0f);
    EXPECT_TRUE(rec.log.empty());
    EXPECT_FLOAT_EQ(state.Current()->trackTime, 0);

    state.timeScale = 3;
    state.Update(0.4f);  // 1.2 s of animation in one step
    EXPECT_EQ(rec.log, (Log{"strike:A", "strike:B", "strike:C", "strike:D", "strike:done"}));
}

TEST_F(StateTest, LoopingFiresEveryLoopIncludingTheKeyAtTimeZero) {
    state.SetAnimation("strike", true);
    // Two whole passes and half of a third: D at the end of a pass and A at the start of the next
    // both fire, and the last C falls at 2.5 s, the very end of the run.
    Run(2.5f);
    EXPECT_EQ(rec.log, (Log{"strike:A", "strike:B", "strike:C", "strike:D", "strike:done", "strike:A",
                            "strike:B", "strike:C", "strike:D", "strike:done", "strike:A", "strike:B",
                            "strike:C"}));
    rec.log.clear();
    // A step of exactly two durations crosses each key twice, wherever in the loop it begins.
    state.Update(2.0f);  // two whole loops in one step
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "strike:A"), 2);
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "strike:B"), 2);
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "strike:done"), 2);
}

TEST_F(StateTest, QueuedAnimationFiresItsTimeZeroEventsWhenItStarts) {
    state.SetAnimation("strike", false);
    state.AddAnimation("short", false, 0);
    // The step runs 0.05 s past the end of strike. That rest is carried into short, which is
    // enough for E0 at 0 but not for F at 0.1.
    state.Update(1.05f);
    EXPECT_EQ(rec.log, (Log{"strike:A", "strike:B", "strike:C", "strike:D", "strike:done", "short:E0"}));
    EXPECT_EQ(state.CurrentName(), "short");
    EXPECT_NEAR(state.Current()->trackTime, 0.05f, 1e-5f);
    state.Update(0.1f);
    EXPECT_EQ(rec.log.back(), "short:F");

    // One step through a whole chain.
    rec.log.clear();
    state.SetAnimation("short", false);
    state.AddAnimation("short", false, 0);
    state.AddAnimation("strike", false, 0);
    // Both shorts use 0.2 s each, which leaves 0.1 s for strike: past A at 0, short of B at 0.25.
    state.Update(0.5f);
    EXPECT_EQ(rec.log, (Log{"short:E0", "short:F", "short:done", "short:E0", "short:F", "short:done",
                            "strike:A"}));
}

TEST_F(StateTest, SubscribersEachHearEveryEventAndUnsubscribedOnesStop) {
    int second = 0;
    auto token = state.events.Subscribe([&](const TrackEntry&, const EventData&) { ++second; });
    state.SetAnimation("strike", false);
    state.Update(0.3f);  // A, B
    state.events.Unsubscribe(token);
    state.Update(1.0f);  // C, D
    EXPECT_EQ(second, 2);
    // The recorder still has four events and the completion, because Unsubscribe removes just the
    // handler behind the token.
    EXPECT_EQ(rec.log.size(), 5u);
}

TEST_F(StateTest, EventPayloadsArriveAsAuthored) {
    std::vector<EventData> seen;
    state.events.Subscribe([&](const TrackEntry&, const EventData& ev) { seen.push_back(ev); });
    state.SetAnimation("strike", false);
    state.Update(1.0f);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].intValue, 1);
    EXPECT_FLOAT_EQ(seen[1].floatValue, 1.0f);
    // Index 3 is D: events arrive by time, although the JSON lists C first.
    EXPECT_EQ(seen[3].intValue, 2);
}

TEST_F(StateTest, SetReplacesAndDropsTheQueue) {
    state.SetAnimation("strike", false);
    state.AddAnimation("short", false, 0);
    state.SetAnimation("idle", true);
    EXPECT_EQ(state.CurrentName(), "idle");
    EXPECT_EQ(state.QueuedCount(), 0u);
    Run(2.0f);
    EXPECT_EQ(state.CurrentName(), "idle");
    // No update ran before the replacement, so even the key at time zero stayed silent: events
    // fire from Update, not from SetAnimation.
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "strike:A"), 0);
}

TEST_F(StateTest, AddStartsWhenTheCurrentCompletesOrAfterTheDelay) {
    struct Case {
        bool currentLoops;
        float playedBeforeAdd, delay, expectedStart;
    };
    const Case cases[] = {
        {false, 0.3f, 0, 1.0f},   // after a one-shot: at its end
        {true, 1.3f, 0, 2.0f},    // after a loop: at the end of the loop under way
        {false, 0.0f, 0.4f, 0.4f},  // a positive delay counts from the start of the one before
        {false, 0.0f, -0.25f, 0.75f},  // a negative one ends the one before early
    };
    for (const Case& c : cases) {
        AnimationState s(*data);
        s.SetAnimation("strike", c.currentLoops);
        if (c.playedBeforeAdd > 0) s.Update(c.playedBeforeAdd);
        s.AddAnimation("idle", true, c.delay);
        float t = c.playedBeforeAdd;
        const float step = 0.01f;
        // The switch shows only after the step that crosses it, hence a tolerance of just over one
        // step below. The bound on t ends the loop if the switch does not come.
        while (s.CurrentName() == "strike" && t < 5) {
            s.Update(step);
            t += step;
        }
        EXPECT_NEAR(t, c.expectedStart, 0.011f) << c.currentLoops << " " << c.delay;
        EXPECT_EQ(s.CurrentName(), "idle");
    }
}

TEST_F(StateTest, UnknownNameKeepsWhatPlays) {
    state.SetAnimation("idle", true);
    EXPECT_EQ(state.SetAnimation("nope", false), nullptr);
    EXPECT_EQ(state.AddAnimation("nope", false, 0), nullptr);
    EXPECT_EQ(state.CurrentName(), "idle");
}

TEST_F(StateTest, CallbackThatReplacesTheAnimationStopsTheOldOne) {
    state.events.Subscribe([&](const TrackEntry& e, const EventData& ev) {
        if (e.AnimationName() == "strike" && ev.name == "B") state.SetAnimation("short", false);
    });
    state.SetAnimation("strike", false);
    // The handler replaces strike at 0.25 s, and the rest of this 2 s step is dropped, not given
    // to short. Its E0 therefore waits for the next update.
    state.Update(2.0f);
    EXPECT_EQ(rec.log, (Log{"strike:A", "strike:B"}));
    state.Update(0.15f);
    EXPECT_EQ(rec.log, (Log{"strike:A", "strike:B", "short:E0", "short:F"}));
}

TEST(CurveTest, EasingsBetweenKeys) {
    struct Case {
        Curve curve;
        float t, expected;
    };
    Curve stepped{Curve::Type::Stepped};
    Curve ease{Curve::Type::EaseInOut};
    // Control points at one and two thirds of the diagonal make the curve a straight line, so the
    // result must equal t.
    Curve bezierLinear{Curve::Type::Bezier, 1.f / 3, 1.f / 3, 2.f / 3, 2.f / 3};
    Curve bezierEaseOut{Curve::Type::Bezier, 0, 0.6f, 0.4f, 1};
    // A stepped curve holds 0 until t reaches 1. EaseInOut follows 3t² - 2t³: at 0.25 that is
    // 0.1875 - 0.03125 = 0.15625.
    const Case cases[] = {
        {Curve{}, 0.3f, 0.3f},       {stepped, 0.99f, 0},        {stepped, 1, 1},
        {ease, 0.25f, 0.15625f},     {ease, 0.5f, 0.5f},         {bezierLinear, 0.3f, 0.3f},
        {bezierEaseOut, 0, 0},       {bezierEaseOut, 1, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-3f) << c.t;
    EXPECT_GT(bezierEaseOut.Evaluate(0.3f), 0.5f);  // out-easing is ahead early on
}

TEST(PoseTest, KeysInterpolateRotationAndTranslation) {
    auto data = test::TestSkeletonData();
    Skeleton skeleton(*data);
    AnimationState state(*data);
    state.SetAnimation("wave", false);
    state.Update(0.5f);
    // Apply writes the bones' local values; the world maps read below are right only after
    // UpdateWorldTransform.
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform({});
    const Bone& arm = *skeleton.FindBone("arm");
    // Key values are offsets from the setup pose: half of 90 is added to the arm's -90, and half
    // of -0.5 to the hips' y of 1.
    EXPECT_NEAR(arm.rotation, -90 + 45, 1e-3f);
    EXPECT_NEAR(skeleton.FindBone("hips")->world.y, 0.75f, 1e-4f);
    // World angle is the sum along the chain: hips 90, torso 0, arm -45.
    EXPECT_NEAR(arm.world.XAxisDegrees(), 45, 1e-3f);
}

}  // namespace
}  // namespace rt
