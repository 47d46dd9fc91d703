// The reference for the window figures: SDL2 opening the game's 1280x720 window with the
// game's renderer flags (the project's own SDL backend) and presenting a cleared frame in a
// loop, with the same subsystems started and the same event polling as the game.
#include <SDL.h>

#include "bench/window/WindowFigures.h"
#include "engine/gfx/SdlBackend.h"

int main(int argc, char** argv) {
    using namespace rt;
    return bench::RunWindowProgram("blank SDL2", argc, argv, [](bench::WindowFigures& figures, int frames) {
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
            if (frame == 0) {
                figures.firstFrameMs = bench::MillisecondsSinceLaunch();
                bench::PrintResidentByMapping("the first frame");
                if (bench::FirstFrameOnly()) return 0;
            }
            if (frame == warmUp - 1) cpuAtStart = bench::CpuSeconds();
        }
        figures.measuredFrames = frames;
        figures.cpuMsPerFrame = (bench::CpuSeconds() - cpuAtStart) * 1e3 / frames;
        figures.peakMiB = bench::PeakMiB();
        bench::PrintResidentByMapping("the end");
        return 0;
    });
}
