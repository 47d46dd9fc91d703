#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rt {

// Starts a program with an argument vector: argv[0] is looked up on PATH and every argument
// reaches it exactly as given, with no shell in between. Does not wait for it.
using ProcessLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// posix_spawnp; children that have ended are reaped at the next call. False (and a log line)
// when the program could not be started.
bool SpawnProcess(const std::vector<std::string>& argv);

}  // namespace rt
