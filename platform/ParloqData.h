#pragma once

#include <string>
#include <string_view>

namespace rt {

// The advertisement as the cross-promotion service describes it. The service is outside the
// game, so every value is checked: texts are bounded and numbers clamped to what makes sense.
struct ParloqAdData {
    std::string bundeId;  // the advertised app's package name (the service spells it so)
    std::string appleId;
    int appId = 0;
    int adAppId = 0;
    int verticalOrientation = 0;    // -1 bottom, 0 middle, 1 top
    int horizontalOrientation = 0;  // -1 left, 0 centre, 1 right
    int offsetX = 0, offsetY = 0;
    int relativeScreenSizeX = 1920, relativeScreenSizeY = 1080;
    int adSizeX = 200, adSizeY = 200;
    std::string buttonVisualLink;
    int cooldown = 0;   // seconds
    int lifeTime = 30;  // the button stays lifeTime / 3 seconds
    float scaleAnimationMinScale = 1, scaleAnimationMaxScale = 1;
    float scaleAnimationSpeed = 0;
};

struct ParloqParsedJson {
    bool result = false;  // the service has an advertisement
    ParloqAdData data;
};

// Limits on what the service may send.
struct ParloqLimits {
    static constexpr size_t kMaxIdLength = 150;
    static constexpr size_t kMaxLinkLength = 2048;
    static constexpr int kMinScreen = 100, kMaxScreen = 8192;
    static constexpr int kMaxCooldown = 24 * 3600;
    static constexpr int kMinLifeTime = 3, kMaxLifeTime = 3600;
    static constexpr float kMinScale = 0.1f, kMaxScale = 4;
    static constexpr float kMaxSpeed = 20;
};

// Reads the service's answer. Unknown members are ignored; malformed JSON, a missing member or
// one of the wrong type fails with the reason in `error`. When `result` is false, `data` is
// not read. Numbers out of range are clamped, never refused.
bool ParseParloqAnswer(std::string_view text, ParloqParsedJson& out, std::string& error);

}  // namespace rt
