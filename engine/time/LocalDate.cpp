#include "engine/time/LocalDate.h"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace rt {

std::string FormatLocalDate(LocalDate t) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream out;
    out << std::put_time(&local, "%Y-%m-%d %H:%M:%S");
    return out.str();
}

std::optional<LocalDate> ParseLocalDate(std::string_view text) {
    std::tm local{};
    std::istringstream in{std::string(text)};
    in >> std::get_time(&local, "%Y-%m-%d %H:%M:%S");
    if (in.fail()) return std::nullopt;
    in >> std::ws;
    if (!in.eof()) return std::nullopt;
    // The clock counts nanoseconds: it holds about 292 years either side of 1970, and the
    // time since the date must fit too.
    if (local.tm_year < 0 || local.tm_year > 300) return std::nullopt;
    local.tm_isdst = -1;  // the text is wall-clock time; let the zone decide
    std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace rt
