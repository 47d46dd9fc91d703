#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace rt {

// The free gift's clock: waiting times, the stored text form of a local time and the countdown.
namespace GiftTimer {

using LocalTime = std::chrono::system_clock::time_point;

// Minutes to wait after the `freeGiftCount`-th gift (the count of gifts claimed so far).
int WaitingMinutes(int freeGiftCount);
// "YYYY-MM-DD HH:MM:SS" in local time, read back by Parse (years 1900 to 2200; others are
// no time the clock can hold and read as nothing).
std::string Format(LocalTime t);
std::optional<LocalTime> Parse(const std::string& text);
// "下个礼物将在 2h 1m 获得" for 2 h 0 min 30 s left: hours of the day, minutes rounded up.
void WriteCountdownText(std::chrono::duration<double> remaining, std::string& out);

}  // namespace GiftTimer

}  // namespace rt
