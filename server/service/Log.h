#pragma once
// One line per event on standard error, with the UTC time. Callers never pass secrets here.

#include <string_view>

namespace board {

void LogLine(std::string_view line);

}  // namespace board
