#include "engine/input/ScriptedInputSource.h"

#include <algorithm>

namespace rt {

void ScriptedInputSource::Poll(int64_t frame, std::vector<InputEvent>& out) {
    while (next_ < events_.size() && events_[next_].frame <= frame) out.push_back(events_[next_++].event);
    // A bot scripts input for ever: drop what was played now and then, keeping the capacity.
    // Dropping only once half is played keeps a long replay's script from being moved every frame.
    if (next_ > 0 && next_ * 2 >= events_.size()) {
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(next_));
        next_ = 0;
    }
}

void ScriptedInputSource::Send(int64_t frame, InputEvent event) {
    auto at = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), frame,
                               [](int64_t f, const Timed& t) { return f < t.frame; });
    events_.insert(at, {frame, event});
}

void ScriptedInputSource::Press(int64_t frame, float x, float y, int touchId) {
    Send(frame, PointerEvent(InputEventType::PointerDown, touchId, {x, y}));
}

void ScriptedInputSource::Move(int64_t frame, float x, float y, int touchId) {
    Send(frame, PointerEvent(InputEventType::PointerMove, touchId, {x, y}));
}

void ScriptedInputSource::Release(int64_t frame, float x, float y, int touchId) {
    Send(frame, PointerEvent(InputEventType::PointerUp, touchId, {x, y}));
}

void ScriptedInputSource::Tap(int64_t frame, float x, float y, int holdFrames, int touchId) {
    Press(frame, x, y, touchId);
    Release(frame + std::max(holdFrames, 0), x, y, touchId);
}

void ScriptedInputSource::SideTap(int64_t frame, int side) {
    Send(frame, SignalEvent(InputEventType::SidePress, side));
    Send(frame + 1, SignalEvent(InputEventType::SideRelease, side));
}

}  // namespace rt
