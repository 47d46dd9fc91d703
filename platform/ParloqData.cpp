/*
 * Turns the text of the service's answer into a ParloqParsedJson, or into one error message.
 * ParseParloqAnswer parses the text, then one Reader takes `result` from the top object and, when
 * that is true, a second Reader lets ReadAdData copy the `data` object member by member. Both
 * readers share the caller's error string, and a non-empty string is their stop signal. Members
 * are read in a fixed order because some limits come from values read before.
 */
#include "platform/ParloqData.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace rt {

namespace {

using Json = nlohmann::json;
using L = ParloqLimits;

// Reads members of one object; the first problem is kept and the rest are skipped.
class Reader {
public:
    Reader(const Json& object, std::string& error) : object_(object), error_(error) {}

    const Json* Member(const char* name) {
        if (!error_.empty()) return nullptr;
        auto it = object_.find(name);
        if (it == object_.end()) {
            error_ = std::string("member '") + name + "' is missing";
            return nullptr;
        }
        return &*it;
    }
    void Fail(const char* name, const char* what) {
        error_ = std::string("member '") + name + "' is not " + what;
    }

    void Bool(const char* name, bool& out) {
        if (const Json* v = Member(name)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Fail(name, "true or false");
        }
    }
    // `high` must not be negative, since the unsigned branch casts it to uint64_t, and `low` must
    // not exceed `high`. A number written as 3.0 is stored as floating point and so is refused.
    void Int(const char* name, int& out, int low = std::numeric_limits<int>::min(),
             int high = std::numeric_limits<int>::max()) {
        const Json* v = Member(name);
        if (!v) return;
        if (!v->is_number_integer()) return Fail(name, "a whole number");
        // Compared as wide integers first: a 64-bit value must not wrap into range.
        if (v->is_number_unsigned()) {
            uint64_t u = v->get<uint64_t>();
            // With a high of 1920, 4294967396 gives 1920; casting it first would wrap it to 100,
            // which passes the clamp.
            out = u > static_cast<uint64_t>(high) ? high : std::clamp(static_cast<int>(u), low, high);
        } else {
            int64_t s = v->get<int64_t>();
            out = static_cast<int>(std::clamp<int64_t>(s, low, high));
        }
    }
    void Float(const char* name, float& out, float low, float high) {
        const Json* v = Member(name);
        if (!v) return;
        if (!v->is_number()) return Fail(name, "a number");
        // Whole numbers are accepted here too. The clamp runs in double, so a huge value such as
        // 1e300 is cut to the limit before it is narrowed to float.
        out = static_cast<float>(
            std::clamp(v->get<double>(), static_cast<double>(low), static_cast<double>(high)));
    }
    void Text(const char* name, std::string& out, size_t maxLength) {
        const Json* v = Member(name);
        if (!v) return;
        if (!v->is_string()) return Fail(name, "a text");
        const auto& s = v->get_ref<const std::string&>();
        if (s.size() > maxLength) return Fail(name, "a text of a sensible length");
        out = s;
    }

private:
    const Json& object_;
    std::string& error_;
};

void ReadAdData(Reader& r, ParloqAdData& d) {
    r.Text("bundeId", d.bundeId, L::kMaxIdLength);
    r.Text("appleId", d.appleId, L::kMaxIdLength);
    r.Int("appId", d.appId);
    r.Int("adAppId", d.adAppId);
    r.Int("verticalOrientation", d.verticalOrientation, -1, 1);
    r.Int("horizontalOrientation", d.horizontalOrientation, -1, 1);
    r.Int("relativeScreenSizeX", d.relativeScreenSizeX, L::kMinScreen, L::kMaxScreen);
    r.Int("relativeScreenSizeY", d.relativeScreenSizeY, L::kMinScreen, L::kMaxScreen);
    // The screen size must be read before the offsets and button sizes it bounds. It is at least
    // 100 by now, so low stays below high: a width of 1920 allows offsets from -1920 to 1920.
    r.Int("offsetX", d.offsetX, -d.relativeScreenSizeX, d.relativeScreenSizeX);
    r.Int("offsetY", d.offsetY, -d.relativeScreenSizeY, d.relativeScreenSizeY);
    r.Int("adSizeX", d.adSizeX, 1, d.relativeScreenSizeX);
    r.Int("adSizeY", d.adSizeY, 1, d.relativeScreenSizeY);
    r.Text("buttonVisualLink", d.buttonVisualLink, L::kMaxLinkLength);
    r.Int("cooldown", d.cooldown, 0, L::kMaxCooldown);
    r.Int("lifeTime", d.lifeTime, L::kMinLifeTime, L::kMaxLifeTime);
    r.Float("scaleAnimationMinScale", d.scaleAnimationMinScale, L::kMinScale, L::kMaxScale);
    // The minimum read above is the floor here, so a minimum of 1.2 with a maximum of 0.8 gives
    // 1.2 for both.
    r.Float("scaleAnimationMaxScale", d.scaleAnimationMaxScale, d.scaleAnimationMinScale, L::kMaxScale);
    r.Float("scaleAnimationSpeed", d.scaleAnimationSpeed, -L::kMaxSpeed, L::kMaxSpeed);
}

}  // namespace

bool ParseParloqAnswer(std::string_view text, ParloqParsedJson& out, std::string& error) {
    error.clear();
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "the answer is not JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "the answer is not a JSON object";
        return false;
    }
    ParloqParsedJson parsed;
    Reader top(root, error);
    top.Bool("result", parsed.result);
    if (error.empty() && parsed.result) {
        const Json* data = top.Member("data");
        if (data && !data->is_object()) top.Fail("data", "an object");
        // An empty error means Member found `data`, so the pointer is not null here.
        if (error.empty()) {
            Reader inner(*data, error);
            ReadAdData(inner, parsed.data);
        }
    }
    if (!error.empty()) return false;
    // `out` is written after full success only, so a failed call leaves the caller's object as it
    // was.
    out = std::move(parsed);
    return true;
}

}  // namespace rt
