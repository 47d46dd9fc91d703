#pragma once

#include <functional>
#include <string>

namespace rt::bench {

// Milliseconds from the program's launch: from RAILTOP_LAUNCH_NS (wall-clock nanoseconds the
// launcher took just before starting it), else from the kernel's process start time.
double MillisecondsSinceLaunch();
// CPU seconds of every thread of the process so far.
double CpuSeconds();
// The process's peak resident memory.
double PeakMiB();
// With --memory-map on the command line: the resident memory now, by mapping (each file, the
// heap, anonymous memory), the largest first, on stderr under `checkpoint`.
void PrintResidentByMapping(const char* checkpoint);
// With --first-frame on the command line: the program stops once its first frame is shown, and
// prints only that figure (bench/window/first_frame.sh runs many such starts).
bool FirstFrameOnly();

// What a window program measured, printed as one JSON line.
struct WindowFigures {
    std::string program;
    double firstFrameMs = 0;   // launch to the first presented frame
    double cpuMsPerFrame = 0;  // over the measured frames
    double peakMiB = 0;
    int measuredFrames = 0;
    int activeEnemies = -1;  // average over the measured frames; -1 for none
};
void Print(const WindowFigures& figures);

// Runs one window program: the frame count from the first argument (600 by default), the SDL
// subsystems the game starts up around `measure`, then the figures printed. Both programs go
// through here so they are compared on the same footing. A non-zero code from `measure` is
// returned without printing.
int RunWindowProgram(const char* program, int argc, char** argv,
                     const std::function<int(WindowFigures& figures, int frames)>& measure);

}  // namespace rt::bench
