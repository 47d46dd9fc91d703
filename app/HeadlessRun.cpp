#include <chrono>
#include <optional>

#include "app/GameSetup.h"
#include "app/ReplaySetup.h"
#include "app/Runs.h"
#include "app/WorldSetup.h"
#include "engine/audio/NullOutput.h"
#include "engine/gfx/NullBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ReplayInputSource.h"
#include "engine/input/ScriptedInputSource.h"

namespace rt {

int RunHeadless(const Options& options) {
    std::optional<Replay> replay;
    if (!options.replay.empty() && !(replay = ReadReplayFile(options.replay))) return 2;

    const uint64_t seed = options.seedGiven ? options.seed : 1;
    World world(seed);
    // Without --data-dir a headless run keeps nothing, so it never touches a player's progress.
    if (replay)
        BeginFromReplay(world, replay->start);
    else if (!options.dataDir.empty())
        UseSavedProgress(world, options);

    Vec2 screen = replay ? replay->start.screen : kHeadlessScreen;
    auto backend = std::make_unique<NullBackend>(screen);
    NullBackend& null = *backend;
    std::unique_ptr<InputSource> source;
    if (replay)
        source = std::make_unique<ReplayInputSource>(*replay);
    else
        source = std::make_unique<ScriptedInputSource>();
    InstallSystems(world, {std::move(backend), std::move(source), std::make_unique<NullOutput>()});
    InputSystem& input = *world.System<InputSystem>();

    Recording recording;
    if (!options.record.empty() &&
        !recording.Open(options.record, world, replay ? replay->start.seed : seed, screen))
        return 1;
    BuildGame(world, options);

    std::optional<ReplayTimeline> timeline;
    int64_t frames = options.frames;
    if (replay) {
        timeline.emplace(*replay);
        frames =
            options.frames >= 0 ? std::min<int64_t>(options.frames, replay->frameCount) : replay->frameCount;
    }
    auto start = std::chrono::steady_clock::now();
    for (int64_t frame = 1; frame <= frames; ++frame) {
        double dt = options.dt;
        if (timeline) {
            timeline->Advance(frame);
            dt = timeline->FrameTime();
            screen = timeline->ScreenSize();
            null.SetScreenSize(screen);
            input.SetScreenSize(screen);
        }
        recording.Frame(frame, dt, screen);
        world.Step(dt);
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    recording.End(world.clock.frameCount);
    PrintRunReport(world, world.clock.frameCount, wall);
    return 0;
}

}  // namespace rt
