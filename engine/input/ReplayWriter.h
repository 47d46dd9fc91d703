#pragma once

#include <cstdint>
#include <ostream>

#include "engine/input/Replay.h"

namespace rt {

// Writes a replay as it is recorded, frame by frame, in the text form ParseReplay reads.
// Frame times and screen sizes are written only when they change.
class ReplayWriter final {
public:
    explicit ReplayWriter(std::ostream& out) : out_(out) {}

    void Start(const ReplayStart& start);
    void Frame(int64_t frame, double seconds, Vec2 screen);
    // Pointer positions must already be fractions of the screen from the bottom-left. Events
    // that are not the game's input (quit, fullscreen, screenshot) are not written.
    void Event(int64_t frame, const InputEvent& event);
    void End(int64_t frameCount);

private:
    std::ostream& out_;
    double seconds_ = kReplayDefaultFrameTime;
    Vec2 screen_;
};

// True for the events a replay keeps; the others belong to the window, not to the run.
bool IsReplayedEvent(InputEventType type);

}  // namespace rt
