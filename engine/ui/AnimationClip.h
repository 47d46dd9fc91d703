#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Vec.h"

namespace rt {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack, Step };

float ApplyEase(Ease ease, float t);

// A key of a track; its ease shapes the stretch of time that leads into it.
struct Vec2Key {
    float time = 0;
    Vec2 value;
    Ease ease = Ease::Linear;
};
struct FloatKey {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Linear;
};

// A named interface animation state: tracks for the anchored position, the scale and the
// alpha of the object's canvas group. An empty track leaves that property alone.
struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<Vec2Key> position;
    std::vector<Vec2Key> scale;
    std::vector<FloatKey> alpha;

    // The last key's time; a clip with no keys lasts 0 seconds.
    float Duration() const;
};

Vec2 Sample(const std::vector<Vec2Key>& keys, float time);
float Sample(const std::vector<FloatKey>& keys, float time);

// Reads clips from JSON: {"clips": [{"name": "menuOpen", "loop": false,
//   "position": [{"t": 0, "x": 0, "y": -300}, {"t": 0.5, "x": 0, "y": 0, "ease": "outCubic"}],
//   "scale": [{"t": 0, "x": 1, "y": 1}], "alpha": [{"t": 0, "v": 0}, {"t": 0.5, "v": 1}]}]}.
// Bad JSON or records log one line and give what could be read (false if nothing).
bool LoadClipsFromJson(std::string_view json, std::vector<AnimationClip>& out);

}  // namespace rt
