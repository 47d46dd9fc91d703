#pragma once

#include <functional>

#include <fstream>
#include <optional>
#include <string>

#include "engine/input/Replay.h"
#include "engine/input/ReplayWriter.h"
#include "engine/scene/World.h"

namespace rt {

class InputSystem;
class NullBackend;
class Recording;

// Reads --replay; on a bad file logs one line naming the file and the line, and gives nothing.
std::optional<Replay> ReadReplayFile(const std::string& path);

// Begins a world where a replay's recording began: its seed, its store (in memory, so playing
// never touches saved progress), its date and device id.
void BeginFromReplay(World& world, const ReplayStart& start);

// How many frames a run lasts: --frames (-1: no end), or a replay's count that --frames may cut short.
int64_t FramesToRun(int frames, const Replay* replay);

// Runs `frames` headless frames: a replay's at their recorded times and screen sizes, else
// each of `dt`. A recording (may be null) is told of each frame before it runs; `afterFrame`
// (may be empty) runs when each has ended.
void StepHeadless(World& world, NullBackend& backend, const Replay* replay, int64_t frames, double dt,
                  Recording* recording, const std::function<void()>& afterFrame = {});

// --record: the run's start, then every frame's time, screen size and input, into a file.
class Recording final {
public:
    // Writes the start of `world` as it is now (before the scene is built) and records its
    // input from the first frame on. False, with a log line, when the file cannot be written.
    bool Open(const std::string& path, World& world, uint64_t seed, Vec2 screen);
    bool IsOpen() const { return writer_.has_value(); }
    void Frame(int64_t frame, double seconds, Vec2 screen);
    // Writes the frame count and closes the file.
    void End(int64_t frameCount);

private:
    std::string path_;
    std::ofstream file_;
    std::optional<ReplayWriter> writer_;
    InputSystem* input_ = nullptr;
};

}  // namespace rt
