/*
 * Gives the waiting time before the next free gift and writes the time left as text; no state is
 * kept, so the caller supplies the count and the remaining time.
 */
#include "economy/GiftTimer.h"

#include <cmath>

#include "engine/util/TextAppend.h"

namespace rt::GiftTimer {

int WaitingMinutes(int freeGiftCount) {
    static constexpr int kMinutes[] = {0, 3, 6, 30, 60, 180};
    // Keeps the index inside the table: a count of 3 waits 30 minutes, while 6 or more, or a
    // negative one, waits 360.
    if (freeGiftCount < 0 || freeGiftCount >= 6) return 360;
    return kMinutes[freeGiftCount];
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
