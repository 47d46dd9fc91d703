#pragma once

#include <memory>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInputSource.h"

namespace rt {

// Plays a replay's input events in their frames. A window's own devices may still close the
// window, toggle fullscreen or take a screenshot; the rest of what they report is ignored.
class ReplayInputSource final : public InputSource {
public:
    explicit ReplayInputSource(const Replay& replay, std::unique_ptr<InputSource> window = nullptr);

    void Poll(int64_t frame, std::vector<InputEvent>& out) override;

private:
    ScriptedInputSource script_;
    std::unique_ptr<InputSource> window_;
    std::vector<InputEvent> windowEvents_;
};

// Each frame's time and screen size from a replay, asked for frame after frame.
class ReplayTimeline {
public:
    explicit ReplayTimeline(const Replay& replay) : replay_(replay), screen_(replay.start.screen) {}

    // Frames are asked for in order, from 1 on.
    void Advance(int64_t frame);
    double FrameTime() const { return seconds_; }
    Vec2 ScreenSize() const { return screen_; }

private:
    const Replay& replay_;
    size_t nextTime_ = 0, nextScreen_ = 0;
    double seconds_ = kReplayDefaultFrameTime;
    Vec2 screen_;
};

}  // namespace rt
