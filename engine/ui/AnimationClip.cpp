/*
 * Turns keyframe tracks into values at a given time, and fills those tracks from JSON. Loading
 * sorts each track's keys by time, and sampling relies on that order: it finds the two keys around
 * the asked time by binary search and blends them with an eased fraction. Vec2 and float tracks
 * share the same templates and differ only in how a value is read and blended. Keys put into a
 * clip by other means must already be in ascending time, since sampling does not sort.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/util/Log.h"

namespace rt {

// The input is clamped first, so fractions outside 0 to 1 hold the end values. InOutQuad joins two
// mirrored halves: 0.25 gives 2 * 0.0625 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        // Overshoots 1 before settling back: at t = 0.5, u is -0.5 and the result is about 1.088,
        // so callers must accept fractions above 1.
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        case Ease::Step: return t < 1 ? 0.f : 1.f;
    }
    return t;
}

namespace {

template <class Key>
float KeysDuration(const std::vector<Key>& keys) {
    return keys.empty() ? 0.f : keys.back().time;
}

// The pair of keys around `time` and the eased fraction between them.
template <class Key, class Lerp>
auto SampleKeys(const std::vector<Key>& keys, float time, Lerp lerp) {
    if (keys.empty()) return decltype(keys[0].value){};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two end checks above guarantee that `next` is neither the first key nor end(), so both
    // neighbours exist. When keys share a time, the search passes them all and `a` is the last of
    // them, which makes an instant jump possible.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    // With keys at 1 s and 3 s, a time of 1.5 s gives 0.5 / 2 = 0.25 before easing.
    float f = span > 0 ? (time - a.time) / span : 1.f;
    return lerp(a.value, b.value, ApplyEase(b.ease, f));
}

Ease ParseEase(const std::string& name) {
    static const std::pair<const char*, Ease> kNames[] = {
        {"linear", Ease::Linear},       {"inQuad", Ease::InQuad},   {"outQuad", Ease::OutQuad},
        {"inOutQuad", Ease::InOutQuad}, {"inCubic", Ease::InCubic}, {"outCubic", Ease::OutCubic},
        {"inOutCubic", Ease::InOutCubic}, {"outBack", Ease::OutBack}, {"step", Ease::Step},
    };
    for (const auto& [n, e] : kNames)
        if (name == n) return e;
    LogWarning("ui: unknown ease \"", name, "\", using linear");
    return Ease::Linear;
}

template <class Key, class Read>
void ReadKeys(const nlohmann::json& clip, const char* member, std::vector<Key>& out, Read read) {
    auto it = clip.find(member);
    // A missing track stays empty, which Animator takes as leaving that property untouched.
    if (it == clip.end() || !it->is_array()) return;
    for (const auto& k : *it) {
        if (!k.is_object()) continue;
        Key key;
        // A missing time counts as 0, but one of the wrong type throws and is caught in
        // LoadClipsFromJson.
        key.time = k.value("t", 0.f);
        read(k, key);
        if (k.contains("ease") && k["ease"].is_string()) key.ease = ParseEase(k["ease"].get<std::string>());
        out.push_back(key);
    }
    // Stable, so keys with equal times keep their order in the file.
    std::stable_sort(out.begin(), out.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

float AnimationClip::Duration() const {
    // Shorter tracks hold their last value until the longest one ends.
    return std::max({KeysDuration(position), KeysDuration(scale), KeysDuration(alpha)});
}

Vec2 Sample(const std::vector<Vec2Key>& keys, float time) { return SampleKeys(keys, time, Vec2::Lerp); }

float Sample(const std::vector<FloatKey>& keys, float time) {
    return SampleKeys(keys, time, [](float a, float b, float t) { return a + (b - a) * t; });
}

bool LoadClipsFromJson(std::string_view json, std::vector<AnimationClip>& out) {
    size_t before = out.size();
    try {
        auto doc = nlohmann::json::parse(json);
        auto clips = doc.find("clips");
        if (clips == doc.end() || !clips->is_array()) {
            LogWarning("ui: animation JSON has no \"clips\" array");
            return false;
        }
        for (const auto& c : *clips) {
            if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) {
                LogWarning("ui: an animation clip without a name is skipped");
                continue;
            }
            AnimationClip clip;
            clip.name = c["name"].get<std::string>();
            clip.loop = c.value("loop", false);
            auto vec2 = [](const nlohmann::json& k, Vec2Key& key) { key.value = {k.value("x", 0.f), k.value("y", 0.f)}; };
            ReadKeys(c, "position", clip.position, vec2);
            ReadKeys(c, "scale", clip.scale, vec2);
            ReadKeys(c, "alpha", clip.alpha, [](const nlohmann::json& k, FloatKey& key) { key.value = k.value("v", 0.f); });
            out.push_back(std::move(clip));
        }
    } catch (const nlohmann::json::exception& e) {
        LogWarning("ui: animation JSON cannot be read: ", e.what());
    }
    // An exception ends the loop but keeps the clips already added: if the second of three throws,
    // the first stays in `out` and the result is true.
    return out.size() > before;
}

}  // namespace rt
