// The reference for the window figures: SDL2 opening the game's 1280x720 window with the
// game's renderer flags (the project's own SDL backend) and presenting a cleared frame in a
// loop, with the same subsystems started and the same event polling as the game.
#include <SDL.h>

#include <cstdlib>

#include "bench/window/WindowFigures.h"
#include "engine/gfx/SdlBackend.h"

int main(int argc, char** argv) {
    using namespace rt;
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) return 1;
    bench::WindowFigures figures{"blank SDL2"};
    {
        auto backend = SdlBackend::Create();
        if (!backend) return 1;
        double cpuAtStart = 0;
        const int warmUp = 60;
        for (int frame = 0; frame < warmUp + frames; ++frame) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            backend->BeginFrame({0.2f, 0.25f, 0.3f, 1});
            backend->Present();
            if (frame == 0) figures.firstFrameMs = bench::MillisecondsSinceLaunch();
            if (frame == warmUp - 1) cpuAtStart = bench::CpuSeconds();
        }
        figures.measuredFrames = frames;
        figures.cpuMsPerFrame = (bench::CpuSeconds() - cpuAtStart) * 1e3 / frames;
        figures.peakMiB = bench::PeakMiB();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    bench::Print(figures);
    return 0;
}
