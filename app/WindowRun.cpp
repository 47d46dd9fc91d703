#include <SDL.h>

#include <chrono>
#include <memory>

#include "app/GameSetup.h"
#include "app/Runs.h"
#include "app/WorldSetup.h"
#include "combat/CharacterManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerOutput.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SdlBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

// Reads the finished frame before it is shown: in frame `frame`, in the frame the awaited blow
// landed, or in the frame a quit was asked.
Routine CaptureLastFrame(World& world, RenderSystem& render, InputSystem& input, int frame, const int& blows,
                         int blowWanted, std::string path, bool& done) {
    for (;;) {
        co_await EndOfFrame{};
        if ((frame >= 0 && world.clock.frameCount >= frame) || (blowWanted > 0 && blows >= blowWanted) ||
            input.QuitRequested())
            break;
    }
    Image image;
    if (render.Backend().ReadPixels(image) && WritePng(path, image))
        LogInfo("screenshot written to ", path);
    else
        LogError("screenshot: could not write ", path);
    done = true;
}

}  // namespace

int RunWindow(const Options& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        LogError("window: SDL could not start: ", SDL_GetError());
        return 1;
    }
    int result = 0;
    {
        auto backend = SdlBackend::Create();
        if (!backend) {
            SDL_Quit();
            return 1;
        }
        SdlBackend& window = *backend;
        int blows = 0;  // the fighter's strikes that reached their blow, for --screenshot-blow
        World world(options.seedGiven ? options.seed : static_cast<uint64_t>(SDL_GetPerformanceCounter()));
        world.SetStore(OpenSavedProgress(options));
        world.settings = LoadSettings(options);
        InstallSystems(world, {std::move(backend), std::make_unique<SdlInputSource>(),
                               OpenAudioOutput(AudioSystem::kDefaultMaxVoices)});
        auto& render = *world.System<RenderSystem>();
        auto& input = *world.System<InputSystem>();
        BuildGame(world, options);

        if (CharacterManager* fighter = CharacterManager::instance;
            fighter && fighter->rig && options.screenshotBlow > 0)
            fighter->rig->state.events.Subscribe(
                [&blows](const TrackEntry&, const EventData& e) { blows += e.name == "Hit"; });
        auto owner = std::make_shared<int>(0);
        bool captured = false;
        if (!options.screenshot.empty())
            world.scheduler.Start(
                owner, CaptureLastFrame(world, render, input, options.frames, blows, options.screenshotBlow,
                                        options.screenshot, captured));

        auto last = std::chrono::steady_clock::now();
        for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
            auto now = std::chrono::steady_clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            input.SetScreenSize(render.ScreenSize());
            world.Step(frame == 0 ? 1.0 / 60 : dt);
            if (input.FullscreenToggleRequested()) window.ToggleFullscreen();
            if (input.QuitRequested() || captured) break;
        }
    }
    SDL_Quit();
    return result;
}

}  // namespace rt
