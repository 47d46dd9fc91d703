#include "economy/GiftTimer.h"

#include "engine/util/TextAppend.h"

#include <cmath>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/util/TextAppend.h"

namespace rt::GiftTimer {

int WaitingMinutes(int freeGiftCount) {
    static constexpr int kMinutes[] = {0, 3, 6, 30, 60, 180};
    if (freeGiftCount < 0 || freeGiftCount >= 6) return 360;
    return kMinutes[freeGiftCount];
}

std::string Format(LocalTime t) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream out;
    out << std::put_time(&local, "%Y-%m-%d %H:%M:%S");
    return out.str();
}

std::optional<LocalTime> Parse(const std::string& text) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, "%Y-%m-%d %H:%M:%S");
    if (in.fail()) return std::nullopt;
    in >> std::ws;
    if (!in.eof()) return std::nullopt;
    local.tm_isdst = -1;  // the stored text is wall-clock time; let the zone decide
    std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

void WriteCountdownText(std::chrono::duration<double> remaining, std::string& out) {
    long long total = static_cast<long long>(std::floor(remaining.count()));
    if (total < 0) total = 0;
    long long hours = (total / 3600) % 24;
    long long minutes = (total / 60) % 60;
    out.assign("下个礼物将在 ");
    AppendInt(out, hours);
    out += "h ";
    AppendInt(out, minutes + 1);
    out += "m 获得";
}

}  // namespace rt::GiftTimer
