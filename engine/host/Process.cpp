/*
 * Starts child processes without waiting for them, and keeps their pids so that each later start
 * can reap those that have ended.
 */
#include "engine/host/Process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/util/Log.h"

extern char** environ;

namespace rt {

namespace {

std::vector<pid_t> gChildren;

void ReapEnded() {
    // waitpid gives 0 while the child still runs; its pid or -1 means there is nothing left to
    // wait for.
    std::erase_if(gChildren, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool SpawnProcess(const std::vector<std::string>& argv) {
    ReapEnded();
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int err = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (err != 0) {
        LogWarning("process: could not start ", argv[0], ": ", std::strerror(err));
        return false;
    }
    gChildren.push_back(pid);
    return true;
}

}  // namespace rt
