/*
 * Feeds a recorded run back: its events through a script, and its frame times and screen sizes
 * through two cursors that only move forward.
 */
#include "engine/input/ReplayInputSource.h"

#include "engine/input/ReplayWriter.h"

namespace rt {

ReplayInputSource::ReplayInputSource(const Replay& replay, std::unique_ptr<InputSource> window)
    : window_(std::move(window)) {
    for (const auto& [frame, event] : replay.events) script_.Send(frame, event);
    windowEvents_.reserve(16);
}

void ReplayInputSource::Poll(int64_t frame, std::vector<InputEvent>& out) {
    script_.Poll(frame, out);
    if (!window_) return;
    windowEvents_.clear();
    window_->Poll(frame, windowEvents_);
    for (const InputEvent& e : windowEvents_)
        if (!IsReplayedEvent(e.type)) out.push_back(e);
}

void ReplayTimeline::Advance(int64_t frame) {
    // Takes every change up to this frame, the last one winning: with changes at 3 and 5,
    // Advance(4) gives the first and Advance(5) the second.
    while (nextTime_ < replay_.frameTimes.size() && replay_.frameTimes[nextTime_].frame <= frame)
        seconds_ = replay_.frameTimes[nextTime_++].seconds;
    while (nextScreen_ < replay_.screenSizes.size() && replay_.screenSizes[nextScreen_].frame <= frame)
        screen_ = replay_.screenSizes[nextScreen_++].pixels;
}

}  // namespace rt
