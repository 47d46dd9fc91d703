/*
 * Answers what is asked of loaded skeleton data: how far a key has eased towards the next, and
 * which item goes by a name. Skin::Find looks in an ordered map; the other searches scan from the
 * front and return the first match, with -1 or null for a miss.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// One coordinate of a cubic curve running from 0 to 1; handles of 1/3 and 2/3 give s back
// unchanged.
float Bezier(float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

}  // namespace

float Curve::Evaluate(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    switch (type) {
        case Type::Linear: return t;
        case Type::Stepped: return t >= 1 ? 1.f : 0.f;
        case Type::EaseInOut: return t * t * (3 - 2 * t);
        case Type::Bezier: break;
    }
    // x(s) grows with s for handles in [0, 1]: bisect for x(s) = t.
    float lo = 0, hi = 1, s = t;
    // Each pass halves the range, so 24 leave s within about 6e-8, near the precision of a float.
    for (int i = 0; i < 24; ++i) {
        s = (lo + hi) * 0.5f;
        if (Bezier(cx1, cx2, s) < t) lo = s; else hi = s;
    }
    return Bezier(cy1, cy2, s);
}

const PolygonAttachment* Skin::Find(int slot, std::string_view name) const {
    auto it = attachments.find(std::pair<int, std::string>{slot, std::string(name)});
    return it == attachments.end() ? nullptr : &it->second;
}

int SkeletonData::FindBone(std::string_view n) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view n) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view n) const {
    for (auto& s : skins)
        if (s.name == n) return &s;
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view n) const {
    for (auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

}  // namespace rt
