#include <SDL.h>

#include <chrono>
#include <memory>

#include "app/GameSetup.h"
#include "app/Runs.h"
#include "app/WorldSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerOutput.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SdlBackend.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

// Reads the finished frame before it is shown: in frame `frame`, or in the frame a quit was asked.
Routine CaptureLastFrame(World& world, RenderSystem& render, InputSystem& input, int frame, std::string path) {
    for (;;) {
        co_await EndOfFrame{};
        if ((frame >= 0 && world.clock.frameCount >= frame) || input.QuitRequested()) break;
    }
    Image image;
    if (render.Backend().ReadPixels(image) && WritePng(path, image))
        LogInfo("screenshot written to ", path);
    else
        LogError("screenshot: could not write ", path);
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
        World world(options.seedGiven ? options.seed : static_cast<uint64_t>(SDL_GetPerformanceCounter()));
        world.SetStore(OpenSavedProgress(options));
        world.settings = LoadSettings(options);
        InstallSystems(world, {std::move(backend), std::make_unique<SdlInputSource>(),
                               OpenAudioOutput(AudioSystem::kDefaultMaxVoices)});
        auto& render = *world.System<RenderSystem>();
        auto& input = *world.System<InputSystem>();
        BuildGame(world, options);
        // The settings' exit button closes the window, as the phone's host quits the app.
        bool exitAsked = false;
        if (auto* host = world.System<HostSystem>())
            if (auto* desktop = dynamic_cast<DesktopHost*>(&host->host()))
                desktop->actions["Exit"] = [&exitAsked] { exitAsked = true; };

        auto owner = std::make_shared<int>(0);
        if (!options.screenshot.empty())
            world.scheduler.Start(owner, CaptureLastFrame(world, render, input, options.frames, options.screenshot));

        auto last = std::chrono::steady_clock::now();
        for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
            auto now = std::chrono::steady_clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            input.SetScreenSize(render.ScreenSize());
            world.Step(frame == 0 ? 1.0 / 60 : dt);
            if (input.FullscreenToggleRequested()) window.ToggleFullscreen();
            if (input.QuitRequested() || exitAsked) break;
        }
    }
    SDL_Quit();
    return result;
}

}  // namespace rt
