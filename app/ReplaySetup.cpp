/*
 * Ties replays to a run in both directions. For playback, ReadReplayFile gives the parsed replay,
 * BeginFromReplay sets the world to its start and StepHeadless feeds in each frame's recorded time
 * and screen size. For recording, Open comes first, then Frame before each step, then End; the
 * presence of the writer marks the recording as open, and without it Frame and End do nothing.
 */
#include "app/ReplaySetup.h"

#include <algorithm>

#include "engine/gfx/NullBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ReplayInputSource.h"
#include "engine/store/MemoryStore.h"
#include "engine/util/Log.h"

#ifndef RAILTOP_VERSION
// Stands in when the build defines no version, so a replay's start still has text to write.
#define RAILTOP_VERSION "unknown"
#endif

namespace rt {

std::optional<Replay> ReadReplayFile(const std::string& path) {
    ParsedReplay parsed = LoadReplay(path);
    if (!parsed.replay) LogError("replay ", path, ": ", parsed.error);
    return std::move(parsed.replay);
}

void BeginFromReplay(World& world, const ReplayStart& start) {
    world.random.Seed(start.seed);
    auto store = std::make_unique<MemoryStore>();
    for (const StoreEntry& entry : start.store)
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Keeps each value under the type it was recorded with; what is neither int32_t
                // nor float is stored as a string.
                if constexpr (std::is_same_v<T, int32_t>)
                    store->SetInt(entry.key, v);
                else if constexpr (std::is_same_v<T, float>)
                    store->SetFloat(entry.key, v);
                else
                    store->SetString(entry.key, v);
            },
            entry.value);
    world.SetStore(std::move(store));
    world.clock.startDate = start.date;
    // A replay without a device id leaves the world its own.
    if (!start.device.empty()) world.deviceId = start.device;
}

int64_t FramesToRun(int frames, const Replay* replay) {
    if (!replay) return frames;
    // With a replay of 900 frames, 300 gives 300, while 2000 and -1 both give 900.
    return frames >= 0 ? std::min<int64_t>(frames, replay->frameCount) : replay->frameCount;
}

void StepHeadless(World& world, NullBackend& backend, const Replay* replay, int64_t frames, double dt,
                  Recording* recording, const std::function<void()>& afterFrame) {
    // Dereferenced without a check, so the systems must be installed before this is called.
    InputSystem& input = *world.System<InputSystem>();
    std::optional<ReplayTimeline> timeline;
    if (replay) timeline.emplace(*replay);
    Vec2 screen = backend.ScreenSize();
    for (int64_t frame = 1; frame <= frames; ++frame) {
        if (timeline) {
            timeline->Advance(frame);
            dt = timeline->FrameTime();
            screen = timeline->ScreenSize();
            backend.SetScreenSize(screen);
            input.SetScreenSize(screen);
        }
        // Comes after the timeline has set the time and screen size, so recording a replay again
        // writes the replayed values.
        if (recording) recording->Frame(frame, dt, screen);
        world.Step(dt);
        if (afterFrame) afterFrame();
    }
}

bool Recording::Open(const std::string& path, World& world, uint64_t seed, Vec2 screen) {
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) {
        LogError("record: cannot write ", path);
        return false;
    }
    path_ = path;
    // The file keeps whole seconds, so the run itself begins on a whole second.
    world.clock.startDate = std::chrono::floor<std::chrono::seconds>(world.clock.startDate);
    ReplayStart start{RAILTOP_VERSION, seed,   world.clock.startDate,
                      world.deviceId,  screen, world.Store().Entries()};
    writer_.emplace(file_);
    writer_->Start(start);
    input_ = world.System<InputSystem>();
    if (input_) input_->SetRecorder(&*writer_);
    return true;
}

void Recording::Frame(int64_t frame, double seconds, Vec2 screen) {
    if (!writer_) return;
    writer_->Frame(frame, seconds, screen);
    // Once a second of frames, so a run that crashes leaves all but its last moments on disk.
    if (frame % 60 == 0) file_.flush();
}

void Recording::End(int64_t frameCount) {
    if (!writer_) return;
    // The input system holds a pointer to the writer, which would dangle after the reset below.
    if (input_) input_->SetRecorder(nullptr);
    writer_->End(frameCount);
    file_.close();
    // A stream keeps its failure state, so this one check after closing also catches a write that
    // failed frames ago.
    if (file_.fail())
        LogError("record: writing ", path_, " failed; the replay is incomplete");
    else
        LogInfo("record: ", frameCount, " frames written to ", path_);
    writer_.reset();
}

}  // namespace rt
