/*
 * Drives the input system with scripted events and checks what game code sees frame by frame. A
 * script assigns events to frame numbers, each world step feeds that frame's events through the
 * input system, and a component samples the pointer state during Update. Tests either read those
 * samples afterwards or query the input system between steps. Frames are numbered from 1, so
 * events must be scripted before their frame is run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/World.h"

namespace rt {

namespace {

struct Sample {
    int64_t frame;
    bool down, held, up;
    Vec2 position;
    size_t touches;
};

// Records what game code would read in Update each frame.
class Reader final : public Component {
public:
    // Keeps references only, so the input system and the sample list must be alive whenever Update
    // runs.
    Reader(InputSystem& input, std::vector<Sample>& out) : input_(input), out_(out) {}
    void Update() override {
        out_.push_back({world().clock.frameCount, input_.PointerDown(), input_.PointerHeld(),
                        input_.PointerUp(), input_.PointerPosition(), input_.Touches().size()});
    }

private:
    InputSystem& input_;
    std::vector<Sample>& out_;
};

class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() {
        auto owned = std::make_unique<ScriptedInputSource>();
        // Taken before ownership moves into the input system, so that tests can go on adding
        // events.
        script = owned.get();
        input = &world.AddSystem(std::make_unique<InputSystem>(std::move(owned)));
        // Side presses and normalized touches are scaled by this size, so their expected positions
        // follow from 800 by 600.
        input->SetScreenSize({800, 600});
        world.CreateObject("reader").AddComponent<Reader>(*input, samples);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }
    // One sample is stored per frame starting with frame 1, so frame 3 is samples[2]. A frame that
    // hasn't run makes at() throw instead of reading past the end.
    const Sample& At(int64_t frame) const { return samples.at(static_cast<size_t>(frame - 1)); }

    World world;
    ScriptedInputSource* script = nullptr;
    InputSystem* input = nullptr;
    std::vector<Sample> samples;
};

TEST_F(InputSystemTest, ScriptedTapLandsInItsFrameAndDoesNotCarryOver) {
    // Pressed in frame 3 and released 2 frames later. Held covers frames 3 and 4, while the touch
    // is still listed in frame 5, where it ends.
    script->Tap(3, 100, 200, 2);
    Run(7);
    for (const auto& s : samples) {
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(s.down, s.frame == 3);
        EXPECT_EQ(s.held, s.frame == 3 || s.frame == 4);
        EXPECT_EQ(s.up, s.frame == 5);
        EXPECT_EQ(s.touches, (s.frame >= 3 && s.frame <= 5) ? 1u : 0u);
    }
    EXPECT_EQ(At(3).position, (Vec2{100, 200}));
}

TEST_F(InputSystemTest, PressAndReleaseInOneFrameReleasesInTheNext) {
    // With a hold of 0, press and release both fall in frame 2. The release is reported in frame
    // 3, so code that looks once a frame sees down and up separately.
    script->Tap(2, 10, 10, 0);
    Run(4);
    EXPECT_TRUE(At(2).down);
    EXPECT_FALSE(At(2).up);
    EXPECT_TRUE(At(3).up);
    EXPECT_FALSE(At(3).down);
    EXPECT_FALSE(At(4).held);
}

TEST_F(InputSystemTest, OnlyTheFirstPressOfAFrameIsPrimary) {
    // The last argument is the pointer id. Both fingers land in the same frame, and the order of
    // the events decides which one is primary.
    script->Press(2, 50, 60, 0);
    script->Press(2, 700, 60, 1);
    Run(2);
    EXPECT_TRUE(At(2).down);
    EXPECT_EQ(At(2).position, (Vec2{50, 60}));
    EXPECT_EQ(input->Touches().size(), 2u);
    // Releasing the second finger does not release the primary pointer.
    script->Release(3, 700, 60, 1);
    Run(1);
    EXPECT_FALSE(At(3).up);
    EXPECT_TRUE(At(3).held);
}

TEST_F(InputSystemTest, TouchPhasesFollowTheContact) {
    script->Press(1, 10, 10);
    script->Move(2, 20, 10);
    script->Release(4, 30, 10);
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 5; ++i) {
        Run(1);
        // An empty list is recorded as Stationary too. Frame 3 has a resting touch and frame 5 has
        // none, which is why emptiness is checked separately after the loop.
        phases.push_back(input->Touches().empty() ? TouchPhase::Stationary : input->Touches()[0].phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                               TouchPhase::Ended, TouchPhase::Stationary}));
    EXPECT_TRUE(input->Touches().empty());
    // The position of the release outlives the touch itself.
    EXPECT_EQ(input->PointerPosition(), (Vec2{30, 10}));
}

TEST_F(InputSystemTest, SidePressesLandOnTheScreenQuarters) {
    struct Case {
        int side;
        Vec2 expected;
    };
    // The left side lands at a quarter of the width, 800 / 4 = 200, the right at three quarters,
    // 600, both at half the height.
    for (Case c : {Case{-1, {200, 300}}, Case{1, {600, 300}}}) {
        SCOPED_TRACE(c.side);
        // The script needs the frame that the next Run will execute, which is one past the current
        // count.
        int64_t frame = world.clock.frameCount + 1;
        script->SideTap(frame, c.side);
        Run(1);
        EXPECT_TRUE(input->PointerDown());
        EXPECT_TRUE(input->PointerFromKey());
        EXPECT_EQ(input->PointerPosition(), c.expected);
        Run(1);
        EXPECT_TRUE(input->PointerUp());
        // The third frame shows that the release is gone as well, so the second case starts from
        // an idle pointer.
        Run(1);
        EXPECT_FALSE(input->PointerHeld() || input->PointerDown() || input->PointerUp());
    }
}

TEST_F(InputSystemTest, NormalizedTouchesFromTheTopScaleToTheScreen) {
    script->Send(1, PointerEvent(InputEventType::PointerDown, 7, {0.5f, 0.25f}, true, true));
    Run(1);
    // x is 0.5 * 800 = 400. y is given from the top but reported from the bottom, so it becomes (1
    // - 0.25) * 600 = 450.
    EXPECT_EQ(input->PointerPosition(), (Vec2{400, 450}));
}

TEST_F(InputSystemTest, FlagEventsHoldForOneFrame) {
    using Read = std::function<bool(const InputSystem&)>;
    struct Case {
        InputEventType type;
        // Holds a pointer to a member function, so one loop can call a different query for each
        // event type.
        Read read;
    };
    std::vector<Case> cases{
        {InputEventType::Pause, &InputSystem::PauseRequested},
        {InputEventType::FullscreenToggle, &InputSystem::FullscreenToggleRequested},
        {InputEventType::Quit, &InputSystem::QuitRequested},
        {InputEventType::FocusLost, &InputSystem::FocusLost},
        {InputEventType::FocusGained, &InputSystem::FocusGained},
        {InputEventType::Background, &InputSystem::WentToBackground},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        script->Send(world.clock.frameCount + 1, SignalEvent(c.type));
        Run(1);
        EXPECT_TRUE(c.read(*input));
        // No event is sent for this second frame, so a flag that is still set would have been
        // carried over.
        Run(1);
        EXPECT_FALSE(c.read(*input));
    }
}

TEST_F(InputSystemTest, MouseHoverMovesThePointerWithoutAPress) {
    // A mouse can move without any button pressed: the pointer follows, but no touch may appear.
    script->Move(1, 5, 6, kMousePointerId);
    Run(1);
    EXPECT_EQ(input->PointerPosition(), (Vec2{5, 6}));
    EXPECT_FALSE(input->PointerDown() || input->PointerHeld());
    EXPECT_TRUE(input->Touches().empty());
}

}  // namespace

}  // namespace rt
