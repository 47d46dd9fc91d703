#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/LocalDate.h"
#include "engine/util/Vec.h"

namespace rt {

constexpr int kReplayVersion = 1;
constexpr double kReplayDefaultFrameTime = 1.0 / 60.0;

// What a recorded run began from: everything it read from outside the game.
struct ReplayStart {
    std::string game;  // the game version that recorded it, for people reading the file
    uint64_t seed = 1;
    LocalDate date;      // the local date and time the run began at (whole seconds)
    std::string device;  // the device id
    Vec2 screen{1280, 720};
    std::vector<StoreEntry> store;
};

// A recorded run: its start, then each frame's time, screen size and input events. Frames are
// numbered from 1 as the world's clock counts them; positions are fractions of the screen.
struct Replay {
    struct FrameTime {
        int64_t frame;  // this and the following frames last `seconds`
        double seconds;
    };
    struct ScreenSize {
        int64_t frame;  // from this frame on
        Vec2 pixels;
    };
    struct Event {
        int64_t frame;
        InputEvent event;
    };

    ReplayStart start;
    std::vector<FrameTime> frameTimes;
    std::vector<ScreenSize> screenSizes;
    std::vector<Event> events;  // in the order they are seen, frame numbers never going back
    int64_t frameCount = 0;
};

struct ParsedReplay {
    std::optional<Replay> replay;
    std::string error;  // "line N: what is wrong" when there is no replay
};

// Reads the text form the README describes. A damaged, truncated or newer file gives an error.
ParsedReplay ParseReplay(std::string_view text);
// Reads a file; an error also when it cannot be read or is too large to be a replay.
ParsedReplay LoadReplay(const std::string& path);

}  // namespace rt
