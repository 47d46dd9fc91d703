#include "server/service/Log.h"

#include <cstdio>
#include <ctime>

namespace board {

void LogLine(std::string_view line) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    // One call per line, so lines from several threads never interleave.
    std::fprintf(stderr, "%s railtop-board: %.*s\n", stamp, int(line.size()), line.data());
}

}  // namespace board
