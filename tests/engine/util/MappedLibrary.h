#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace rt::test {

// Whether a file whose path holds `name` is mapped into this process now.
inline bool Mapped(std::string_view name) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace rt::test
