/*
 * Runs the game in an SDL window, live or from a replay, and returns the process's exit code.
 * RunWindow settles the replay and the data-folder lock, starts SDL, creates the window and world,
 * installs the systems, builds the scene and then steps the world once per loop turn. A screenshot
 * routine runs beside the loop on the world's scheduler; the two share the blow count and the
 * captured and failed flags by reference. A replay supplies the seed, screen sizes and frame times
 * that a live run takes from the options, the window and the clock.
 */
#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>

#include "app/GameSetup.h"
#include "app/Preload.h"
#include "app/ReplaySetup.h"
#include "app/Runs.h"
#include "app/ScreenshotFolder.h"
#include "app/WorldSetup.h"
#include "combat/CharacterManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/NullOutput.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SdlBackend.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ReplayInputSource.h"
#include "engine/input/SdlInputSource.h"
#include "engine/res/Resources.h"
#include "engine/store/DataDirLock.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

// Nothing is written when the pixels cannot be read back. Either failure ends in the same error
// line and false.
bool Save(RenderSystem& render, const std::filesystem::path& path) {
    Image image;
    if (render.Backend().ReadPixels(image) && WritePng(path.string(), image)) {
        LogInfo("screenshot written to ", path.string());
        return true;
    }
    LogError("screenshot: could not write ", path.string());
    return false;
}

// Reads finished frames before they are shown: on F12 into the pictures folder, and for
// --screenshot in frame `lastFrame`, in the frame the awaited blow landed (then `done` is set),
// or in the frame a quit was asked. A --screenshot that could not be written sets `failed`.
Routine TakeScreenshots(World& world, RenderSystem& render, InputSystem& input, int lastFrame,
                        std::string lastPath, const int& blows, int blowWanted, bool& done, bool& failed) {
    for (;;) {
        co_await EndOfFrame{};
        if (input.ScreenshotRequested()) {
            std::filesystem::path dir = PicturesDir();
            // An error in making the folder is not reported here; it shows up as Save failing to
            // write into it.
            std::error_code ec;
            std::filesystem::create_directories(dir, ec);
            Save(render, NewScreenshotPath(dir, std::chrono::system_clock::now()));
        }
        // Without the first test a run that waits for no blow would match at once, since 0 >= 0.
        const bool blow = blowWanted > 0 && blows >= blowWanted;
        // A negative lastFrame stands for no frame limit, so then only a blow or a quit makes a
        // frame the last one.
        bool last = (lastFrame >= 0 && world.clock.frameCount >= lastFrame) || blow || input.QuitRequested();
        if (!lastPath.empty() && last) {
            failed = !Save(render, lastPath);
            // An empty path marks the picture as dealt with, so later frames that also count as
            // last do not write it again. Only a blow sets `done`; for a frame limit or a quit the
            // main loop ends by its own tests.
            lastPath.clear();
            done = blow;
        }
    }
}

// The counter's value differs from start to start, so an unseeded run does not repeat the one
// before.
uint64_t ClockSeed() { return static_cast<uint64_t>(SDL_GetPerformanceCounter()); }

}  // namespace

// Returns 2 for a replay that cannot be read, 1 when the data folder is held elsewhere, when SDL,
// the window or the recording cannot be opened or when the --screenshot failed, and 0 otherwise.
int RunWindow(const Options& options) {
    std::optional<Replay> replay;
    if (!options.replay.empty() && !(replay = ReadReplayFile(options.replay))) return 2;
    // A replay never touches saved progress; any other start holds its data folder.
    std::optional<DataDirLock> lock;
    if (!replay) {
        const std::filesystem::path dataDir = SavedProgressDir(options);
        // The lock is taken before UseSavedProgress opens the store in the same folder. Being
        // declared outside this block, it is held until RunWindow returns, after the world is
        // gone.
        lock.emplace(dataDir);
        if (lock->HeldElsewhere()) {
            ReportAnotherCopy(dataDir, true);
            return 1;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        LogError("window: SDL could not start: ", SDL_GetError());
        return 1;
    }
    // Started after SDL_Init, which itself runs slower with a load beside it.
    const Preload preload(DefaultAssetRoot());
    // The block below ends the lives of the world and the window it owns before the SDL subsystems
    // are shut down.
    int result = 0;
    {
        SdlBackend::Options windowOptions;
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
        // A replay opens at its recorded size, whatever window size the options give.
        if (replay) {
            windowOptions.width = static_cast<int>(replay->start.screen.x);
            windowOptions.height = static_cast<int>(replay->start.screen.y);
        }
        auto backend = SdlBackend::Create(windowOptions);
        if (!backend) {
            SDL_Quit();
            return 1;
        }
        // Taken before the pointer is moved into the systems. The backend object itself stays
        // where it is, so the loop can still resize it and toggle fullscreen.
        SdlBackend& window = *backend;
        int blows = 0;  // the fighter's strikes that reached their blow, for --screenshot-blow
        // A replay's seed wins over --seed, and the clock is used only when neither is there. The
        // recording is given the same value.
        const uint64_t seed = replay ? replay->start.seed : options.seedGiven ? options.seed : ClockSeed();
        World world(seed);
        if (replay)
            BeginFromReplay(world, replay->start);
        else
            UseSavedProgress(world, options);
        StoreWaitingExam(world, options);
        world.settings = LoadSettings(options);
        std::unique_ptr<InputSource> devices = std::make_unique<SdlInputSource>();
        if (replay) devices = std::make_unique<ReplayInputSource>(*replay, std::move(devices));
        InstallSystems(world, {std::move(backend), std::move(devices), std::make_unique<NullOutput>()});
        auto& render = *world.System<RenderSystem>();
        auto& input = *world.System<InputSystem>();
        // Frame and End are called on this object in every run, including those where Open was not
        // called.
        Recording recording;
        if (!options.record.empty() && !recording.Open(options.record, world, seed, render.ScreenSize())) {
            SDL_Quit();
            return 1;
        }
        BuildGame(world, options);
        // The settings' exit button closes the window, as the phone's host quits the app.
        bool exitAsked = false;
        if (auto* host = world.System<HostSystem>())
            if (auto* desktop = dynamic_cast<DesktopHost*>(&host->host()))
                desktop->actions["Exit"] = [&exitAsked] { exitAsked = true; };

        // Without --screenshot-blow nothing subscribes and `blows` stays 0. The counter is
        // declared before the world, so it outlives the handler that refers to it.
        if (CharacterManager* fighter = CharacterManager::instance;
            fighter && fighter->rig && options.screenshotBlow > 0)
            fighter->rig->state.events.Subscribe(
                [&blows](const TrackEntry&, const EventData& e) { blows += e.name == "Hit"; });
        // This block keeps its own reference, so the routine's owner lives through the whole loop.
        auto owner = std::make_shared<int>(0);
        bool captured = false, captureFailed = false;
        world.scheduler.Start(owner, TakeScreenshots(world, render, input, options.frames, options.screenshot,
                                                     blows, options.screenshotBlow, captured, captureFailed));

        std::optional<ReplayTimeline> timeline;
        int64_t frames = options.frames;
        if (replay) {
            timeline.emplace(*replay);
            // The shorter of the two wins: for a replay of 600 frames, --frames 100 plays 100,
            // --frames 1000 plays 600, and a negative value plays all 600.
            frames = options.frames >= 0 ? std::min<int64_t>(options.frames, replay->frameCount)
                                         : replay->frameCount;
        }
        const auto begin = std::chrono::steady_clock::now();
        auto last = begin;
        Vec2 replayScreen = replay ? replay->start.screen : Vec2{};
        // Frames count from 1, as the timeline and the recording expect them here. A negative
        // limit runs until one of the breaks.
        for (int64_t frame = 1; frames < 0 || frame <= frames; ++frame) {
            auto now = std::chrono::steady_clock::now();
            // The first frame has no frame before it to measure from, so it is given a sixtieth of
            // a second.
            double dt = frame == 1 ? 1.0 / 60 : std::chrono::duration<double>(now - last).count();
            last = now;
            Vec2 screen = render.ScreenSize();
            // The recorded time and size replace the measured ones, so the steps do not depend on
            // how fast this machine runs.
            if (timeline) {
                timeline->Advance(frame);
                dt = timeline->FrameTime();
                screen = timeline->ScreenSize();
                // The window is touched only in frames where the recorded size changes.
                if (screen.x != replayScreen.x || screen.y != replayScreen.y)
                    SDL_SetWindowSize(window.Window(), static_cast<int>(screen.x),
                                      static_cast<int>(screen.y));
                replayScreen = screen;
            }
            // The input, the recording and the step must all get the same frame's values; changing
            // `dt` or `screen` after this point would make the recording differ from what was
            // played.
            input.SetScreenSize(screen);
            recording.Frame(frame, dt, screen);
            world.Step(dt);
            if (frame == 1) OpenSoundDevice(world);
            if (input.FullscreenToggleRequested()) window.ToggleFullscreen();
            // Tested after the step, so a frame in which a quit is asked still gets its
            // --screenshot from the routine.
            if (input.QuitRequested() || captured || exitAsked) break;
            // At the recorded pace the replay's frames take the time they took when recorded.
            if (timeline && !options.replayFast) {
                // Time is compared from the start of the run, not per frame, so rounding does not
                // add up. A world 0.0105 s ahead waits 10 ms, and the remaining half millisecond
                // counts in the next comparison. A run that is behind does not wait and so catches
                // up.
                auto elapsed =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
                if (double ahead = world.clock.realTime - elapsed; ahead > 0.001)
                    SDL_Delay(static_cast<Uint32>(ahead * 1000));
            }
        }
        if (captureFailed) result = 1;
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        recording.End(world.clock.frameCount);
        if (replay || !options.record.empty()) PrintRunReport(world, world.clock.frameCount, wall);
    }
    // Not SDL_Quit: the audio subsystem is left to the process's end (see OpenAudioOutput).
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return result;
}

}  // namespace rt
