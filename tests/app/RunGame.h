#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace rt::test {

struct GameRun {
    int exitCode = -1;
    nlohmann::json line;  // the JSON line on stdout, null when there is none
    std::string err;      // what it logged
};

// Runs the real game binary with `arguments` (already quoted for the shell).
GameRun RunGame(const std::string& arguments);

}  // namespace rt::test
