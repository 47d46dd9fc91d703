#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace rt::test {

struct GameRun {
    int exitCode = -1;
    nlohmann::json line;  // the JSON line on stdout, null when there is none
    std::string err;      // what it logged
};

// Runs the real game binary with `arguments` (already quoted for the shell); `shell` runs
// first in the same shell (a ulimit).
GameRun RunGame(const std::string& arguments, const std::string& shell = "true");

}  // namespace rt::test
