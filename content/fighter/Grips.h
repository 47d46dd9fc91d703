#pragma once

#include <array>

#include "engine/util/Vec.h"

namespace rt {

// The skeleton bone each of the three grips follows and how the weapon sits in it, indexed as
// the item manager's grips: the second hand, the main hand, the two-handed grip.
struct GripPoint {
    const char* bone;
    bool behind;    // drawn behind the body
    Vec3 position;  // the held pose, as recovering a dropped weapon restores it
    Vec3 angles;
};
inline constexpr std::array<GripPoint, 3> kGripPoints{{
    {"weapon2", true, {}, {}},
    {"weapon1", false, {}, {}},
    {"weapon2h", false, {0.003f, 0, 0}, {0, 0, -2.55f}},
}};

}  // namespace rt
