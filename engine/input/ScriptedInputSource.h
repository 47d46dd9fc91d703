#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputSource.h"

namespace rt {

// Input played from a script, for tests and bots. Frames are the world clock's frameCount
// during the frame the event should be seen in (the first frame is 1). Positions are pixels
// from the bottom-left, y up. An event scheduled for a frame that has passed arrives at the
// next poll.
class ScriptedInputSource final : public InputSource {
public:
    void Poll(int64_t frame, std::vector<InputEvent>& out) override;

    void Press(int64_t frame, float x, float y, int touchId = 0);
    void Move(int64_t frame, float x, float y, int touchId = 0);
    void Release(int64_t frame, float x, float y, int touchId = 0);
    // Down in `frame`, up `holdFrames` later at the same place.
    void Tap(int64_t frame, float x, float y, int holdFrames = 1, int touchId = 0);
    // A key or gamepad press of a side (-1 / +1), released the next frame.
    void SideTap(int64_t frame, int side);
    void Send(int64_t frame, InputEvent event);

    bool Empty() const { return next_ == events_.size(); }

private:
    struct Timed {
        int64_t frame;
        InputEvent event;
    };
    std::vector<Timed> events_;  // sorted by frame, stable among equal frames
    size_t next_ = 0;            // events_ before it are played
};

}  // namespace rt
