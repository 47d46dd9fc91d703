#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace rt::test {

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the real game binary with `args` (already quoted for the shell) and waits for it;
// `shell` runs before it in the same shell (a ulimit).
inline GameRun RunGame(const std::string& args, const std::string& shell = "true") {
    // System display and sound libraries leak at exit; our own code is leak-checked headless.
    const std::string cmd = shell + "; ASAN_OPTIONS=detect_leaks=0 '" RAILTOP_BINARY "' " + args + " 2>&1";
    GameRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) run.output += buf.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace rt::test
