#pragma once

#include <chrono>
#include <string>

namespace rt {

// The free gift's clock: waiting times and the countdown. Its stored time is a LocalDate text.
namespace GiftTimer {

// Minutes to wait after the `freeGiftCount`-th gift (the count of gifts claimed so far).
int WaitingMinutes(int freeGiftCount);
// "下个礼物将在 2h 1m 获得" for 2 h 0 min 30 s left: hours of the day, minutes rounded up.
void WriteCountdownText(std::chrono::duration<double> remaining, std::string& out);

}  // namespace GiftTimer

}  // namespace rt
