/*
 * Feeds arbitrary bytes to the answer parser and traps when a promise breaks: success comes with
 * an empty error, failure with a reason, and an accepted advertisement lies within its limits.
 */
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/util/Log.h"
#include "platform/ParloqData.h"

// Any service answer: a checked record within its limits, or a reason.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::SetMinLogLevel(rt::LogLevel::Error);
    rt::ParloqParsedJson parsed;
    std::string error;
    bool ok =
        rt::ParseParloqAnswer(std::string_view(reinterpret_cast<const char*>(data), size), parsed, error);
    if (ok != error.empty()) __builtin_trap();
    const rt::ParloqAdData& d = parsed.data;
    using L = rt::ParloqLimits;
    // An answer whose result is false needs no data, so there is nothing to check. The negated >=
    // also traps on a NaN scale, which a plain < would let through.
    if (ok && parsed.result &&
        (d.lifeTime < L::kMinLifeTime || d.lifeTime > L::kMaxLifeTime || d.cooldown < 0 ||
         d.cooldown > L::kMaxCooldown || d.adSizeX < 1 || d.adSizeX > d.relativeScreenSizeX ||
         d.relativeScreenSizeY < L::kMinScreen || d.verticalOrientation < -1 || d.verticalOrientation > 1 ||
         !(d.scaleAnimationMaxScale >= d.scaleAnimationMinScale) || d.bundeId.size() > L::kMaxIdLength ||
         d.buttonVisualLink.size() > L::kMaxLinkLength))
        __builtin_trap();
    return 0;
}
