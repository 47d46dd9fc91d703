#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/input/Replay.h"
#include "engine/input/ReplayWriter.h"

// Any replay text: a replay or a one-line error naming its line. A replay that reads is
// written again and must read back to the same replay.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::ParsedReplay parsed = rt::ParseReplay(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.replay) {
        if (parsed.error.rfind("line ", 0) != 0 || parsed.error.find('\n') != std::string::npos)
            __builtin_trap();
        return 0;
    }
    const rt::Replay& r = *parsed.replay;
    std::ostringstream text;
    rt::ReplayWriter writer(text);
    writer.Start(r.start);
    // The frames where something happens, in order, each with its time, screen and events.
    std::vector<int64_t> frames;
    for (const auto& t : r.frameTimes) frames.push_back(t.frame);
    for (const auto& s : r.screenSizes) frames.push_back(s.frame);
    for (const auto& e : r.events) frames.push_back(e.frame);
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    size_t time = 0, screen = 0, event = 0;
    double seconds = rt::kReplayDefaultFrameTime;
    rt::Vec2 pixels = r.start.screen;
    for (int64_t frame : frames) {
        while (time < r.frameTimes.size() && r.frameTimes[time].frame <= frame)
            seconds = r.frameTimes[time++].seconds;
        while (screen < r.screenSizes.size() && r.screenSizes[screen].frame <= frame)
            pixels = r.screenSizes[screen++].pixels;
        writer.Frame(frame, seconds, pixels);
        for (; event < r.events.size() && r.events[event].frame == frame; ++event)
            writer.Event(frame, r.events[event].event);
    }
    writer.End(std::max(r.frameCount, frames.empty() ? 0 : frames.back()));
    rt::ParsedReplay again = rt::ParseReplay(text.str());
    if (!again.replay || again.replay->events.size() != r.events.size() ||
        again.replay->start.store.size() != r.start.store.size() || again.replay->start.seed != r.start.seed)
        __builtin_trap();
    return 0;
}
