/*
 * Reads the process's time since launch, CPU use and memory from the kernel, and runs a measuring
 * function between SDL's start and shutdown. RunWindowProgram first turns the command line into
 * two file-wide flags, which the memory listing, FirstFrameOnly and Print then consult. The
 * measuring function fills a WindowFigures, and Print writes it to stdout as JSON. The memory
 * listing goes to stderr, so it does not mix with that line.
 */
#include "bench/window/WindowFigures.h"

#include <SDL.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace rt::bench {

namespace {

bool memoryMap = false;
bool firstFrameOnly = false;

double Seconds(const timespec& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Field 22 of /proc/self/stat, in clock ticks since boot (10 ms steps).
double KernelStartSecondsSinceBoot() {
    std::ifstream stat("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the program name in parentheses and may itself hold spaces or
    // parentheses. Starting two characters after the last ')' lands on field 3, which is why the
    // count below begins at 3.
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
    }
    // Ticks divided by ticks per second: at 100 per second, 12345 ticks are 123.45 s.
    return std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

double MillisecondsSinceLaunch() {
    timespec now{};
    // The start and the current time must come from the same clock. The launcher's stamp is
    // wall-clock time, while the kernel's start time counts from boot, so each branch reads its
    // matching clock.
    if (const char* launched = std::getenv("RAILTOP_LAUNCH_NS")) {
        clock_gettime(CLOCK_REALTIME, &now);
        return (Seconds(now) - std::strtod(launched, nullptr) * 1e-9) * 1e3;
    }
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (Seconds(now) - KernelStartSecondsSinceBoot()) * 1e3;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto s = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    // User and system time together, so work done in the kernel on the program's behalf counts
    // too.
    return s(usage.ru_utime) + s(usage.ru_stime);
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void PrintResidentByMapping(const char* checkpoint) {
    if (!memoryMap) return;
    // smaps: a header line per mapping (the path, if any, is its sixth field), then "Key: n kB".
    std::ifstream smaps("/proc/self/smaps");
    std::map<std::string, long> residentKiB;
    std::string line, mapping;
    while (std::getline(smaps, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first.back() != ':') {
            std::string skip, path;
            // Skips the permissions, offset, device and inode to reach the path.
            for (int i = 0; i < 4; ++i) fields >> skip;
            fields >> path;
            mapping = path.empty() ? "[anonymous]" : path;
        } else if (first == "Rss:") {
            long kib = 0;
            fields >> kib;
            // A file is usually mapped in several pieces, so their resident sizes are added under
            // one name.
            residentKiB[mapping] += kib;
        }
    }
    std::vector<std::pair<long, std::string>> rows;
    long total = 0;
    for (const auto& [name, kib] : residentKiB) {
        rows.emplace_back(kib, name);
        total += kib;
    }
    // Sorting through reverse iterators puts the largest first.
    std::sort(rows.rbegin(), rows.rend());
    const struct mallinfo2 heap = mallinfo2();
    constexpr double kMiB = 1024.0 * 1024.0;
    std::fprintf(stderr,
                 "resident at %s: %.1f MiB (peak %.1f); malloc: %.1f MiB in use in the heaps, %.1f MiB "
                 "free there, %.1f MiB in blocks of their own\n",
                 checkpoint, total / 1024.0, PeakMiB(), heap.uordblks / kMiB, heap.fordblks / kMiB,
                 heap.hblkhd / kMiB);
    // Stops at the first mapping under 512 KiB, as the rest are smaller still. They remain part of
    // the printed total.
    for (size_t i = 0; i < rows.size() && rows[i].first >= 512; ++i)
        std::fprintf(stderr, "  %7.1f MiB  %s\n", rows[i].first / 1024.0, rows[i].second.c_str());
}

bool FirstFrameOnly() { return firstFrameOnly; }

void Print(const WindowFigures& f) {
    if (firstFrameOnly) {
        std::printf("{\"program\":\"%s\",\"first_frame_ms\":%.1f}\n", f.program.c_str(), f.firstFrameMs);
        std::fflush(stdout);
        return;
    }
    std::printf(
        "{\"program\":\"%s\",\"first_frame_ms\":%.1f,\"cpu_ms_per_frame\":%.2f,\"peak_mib\":%.1f,"
        "\"measured_frames\":%d,\"active_enemies\":%d}\n",
        f.program.c_str(), f.firstFrameMs, f.cpuMsPerFrame, f.peakMiB, f.measuredFrames, f.activeEnemies);
    std::fflush(stdout);
}

int RunWindowProgram(const char* program, int argc, char** argv,
                     const std::function<int(WindowFigures& figures, int frames)>& measure) {
    constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    for (int i = 1; i < argc; ++i) {
        memoryMap = memoryMap || std::strcmp(argv[i], "--memory-map") == 0;
        firstFrameOnly = firstFrameOnly || std::strcmp(argv[i], "--first-frame") == 0;
    }
    if (SDL_Init(kSubsystems) != 0) return 1;
    WindowFigures figures{program};
    // Whatever the function holds in local variables, such as a window backend, is destroyed when
    // it returns and so before the subsystems shut down.
    if (const int code = measure(figures, frames); code != 0) return code;
    SDL_QuitSubSystem(kSubsystems);
    Print(figures);
    return 0;
}

}  // namespace rt::bench
