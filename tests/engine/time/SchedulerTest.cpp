/*
 * Checks a scheduler of delayed calls and coroutines together with the clock that drives it. A
 * small harness advances the clock, runs the due work and then the end-of-frame work, so each Step
 * stands for one frame. The test routines append words to a vector held by the test, and the order
 * of the words shows when each wait ended. Work is tied to a shared_ptr owner, which has to stay
 * alive for the work to run. The last test uses the clock alone.
 */
#include "engine/time/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rt {

namespace {

// Drives a clock and scheduler the way the world's frame does.
struct Frames {
    Clock clock;
    Scheduler scheduler{clock};
    // The clock moves first so that RunDue sees the new time. The end of frame comes last, so a
    // routine resumed by RunDue can reach an EndOfFrame wait and be resumed again within the same
    // Step.
    void Step(double dt = 0.1) {
        clock.Advance(dt);
        scheduler.RunDue();
        scheduler.RunEndOfFrame();
    }
};

// The coroutine keeps only a reference to the log, so the vector must outlive the routine.
Routine Waits(std::vector<std::string>& log) {
    log.push_back("start");
    co_await WaitSeconds{0.25};
    log.push_back("game");
    co_await WaitRealSeconds{0.25};
    log.push_back("real");
    co_await NextFrame{};
    log.push_back("next");
    co_await EndOfFrame{};
    log.push_back("end");
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child");
    co_await NextFrame{};
    log.push_back("child done");
}

// Has no wait of its own, so "parent" can appear only once Child has run to its end.
Routine Parent(std::vector<std::string>& log) {
    co_await Child(log);
    log.push_back("parent");
}

}  // namespace

TEST(Scheduler, DelayedCallsRunInDueOrderOnGameTime) {
    Frames f;
    auto owner = std::make_shared<int>(0);
    std::vector<int> order;
    // Shares its due time of 0.3 with the third call. Equal times run in the order they were made,
    // so 2 comes before 3.
    f.scheduler.Invoke(owner, 0.3, [&] { order.push_back(2); });
    f.scheduler.Invoke(owner, 0.1, [&] { order.push_back(1); });
    f.scheduler.Invoke(owner, 0.3, [&] { order.push_back(3); });
    f.Step(0.05);
    EXPECT_TRUE(order.empty());
    // Two steps of 0.05 reach 0.1, and a call runs as soon as its time is reached.
    f.Step(0.05);
    EXPECT_EQ(order, (std::vector<int>{1}));
    f.Step(0.3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Scheduler, TimeScaleZeroStallsGameWaitsButNotRealWaits) {
    Frames f;
    auto owner = std::make_shared<int>(0);
    bool called = false;
    f.scheduler.Invoke(owner, 0.2, [&] { called = true; });
    std::vector<std::string> log;
    f.scheduler.Start(owner, Waits(log));
    f.clock.timeScale = 0;
    // Twenty steps are two real seconds, far beyond both delays, yet no game time passes.
    for (int i = 0; i < 20; ++i) f.Step();
    EXPECT_FALSE(called);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));

    // A routine that waits on real time runs on while the game is frozen.
    auto realOnly = [](std::vector<std::string>& out) -> Routine {
        co_await WaitRealSeconds{0.25};
        out.push_back("real while frozen");
    };
    std::vector<std::string> realLog;
    f.scheduler.Start(owner, realOnly(realLog));
    // After two steps 0.2 real seconds have passed, short of 0.25, and the third step passes it.
    f.Step();
    f.Step();
    EXPECT_TRUE(realLog.empty());
    f.Step();
    EXPECT_EQ(realLog, (std::vector<std::string>{"real while frozen"}));

    // Game time goes on from where it stood: two steps reach the call's 0.2, and the routine's
    // 0.25 needs a third.
    f.clock.timeScale = 1;
    f.Step();
    f.Step();
    EXPECT_TRUE(called);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    f.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "game"}));
}

TEST(Scheduler, RoutineWaitsInOrder) {
    Frames f;
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> log;
    f.scheduler.Start(owner, Waits(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));  // runs at once to its first wait
    f.Step(0.3);
    EXPECT_EQ(log.back(), "game");
    f.Step(0.3);
    EXPECT_EQ(log.back(), "real");
    // A step this short shows that NextFrame depends on the frame and not on elapsed time.
    f.Step(0.01);
    // The next frame's step 6 resumes it, then the same frame's end resumes it again.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "game", "real", "next", "end"}));
    EXPECT_EQ(f.scheduler.RoutineCount(), 0u);
}

TEST(Scheduler, AwaitedRoutineRunsToItsEndFirst) {
    Frames f;
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> log;
    f.scheduler.Start(owner, Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
    // A single frame ends the child's wait and carries on into the parent, with no extra frame in
    // between.
    f.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent"}));
}

TEST(Scheduler, StoppedOrOwnerlessWorkNeverRuns) {
    Frames f;
    auto owner = std::make_shared<int>(0);
    auto doomed = std::make_shared<int>(0);
    std::vector<std::string> log;
    RoutineId id = f.scheduler.Start(owner, Waits(log));
    bool orphanCalled = false, cancelledCalled = false;
    f.scheduler.Invoke(doomed, 0.1, [&] { orphanCalled = true; });
    f.scheduler.Invoke(owner, 0.1, [&] { cancelledCalled = true; }, "Reset");
    EXPECT_TRUE(f.scheduler.IsInvoking(owner, "Reset"));
    f.scheduler.CancelInvoke(owner, "Reset");
    EXPECT_FALSE(f.scheduler.IsInvoking(owner, "Reset"));
    f.scheduler.Stop(id);
    // Releases the test's only reference. The scheduler must not keep the owner alive, or the
    // orphan call would still run.
    doomed.reset();
    for (int i = 0; i < 10; ++i) f.Step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_FALSE(orphanCalled);
    EXPECT_FALSE(cancelledCalled);
    EXPECT_FALSE(f.scheduler.IsRunning(id));
}

TEST(Clock, FramesAreClampedAndFixedStepsKeepUp) {
    Clock c;
    c.Advance(5.0);
    EXPECT_FLOAT_EQ(c.unscaledDeltaTime, c.maximumDeltaTime);
    Clock d;
    int steps = 0;
    // Each frame is shorter than the 0.02 s step, so the remainder has to carry over between
    // frames, or no step would ever be taken.
    for (int i = 0; i < 60; ++i) {
        d.Advance(1.0 / 60);
        while (d.TakeFixedStep()) ++steps;
    }
    EXPECT_EQ(steps, 50);  // one second of 1/60 frames holds exactly fifty 50 Hz steps
}

}  // namespace rt
