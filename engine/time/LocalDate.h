#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

using LocalDate = std::chrono::system_clock::time_point;

// "YYYY-MM-DD HH:MM:SS" in local time (whole seconds), read back by ParseLocalDate.
std::string FormatLocalDate(LocalDate t);
// Nothing when the text is not exactly that form, or its year is outside 1900 to 2200 (no
// time the clock can hold).
std::optional<LocalDate> ParseLocalDate(std::string_view text);

}  // namespace rt
