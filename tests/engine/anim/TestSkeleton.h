#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonJson.h"

namespace rt::test {

// A small figure: hips at y 1 pointing up, a torso, an arm pointing forward (+x) with a hand,
// and a leg down to y 0. Animations: "strike" (1 s, events A B C D at 0, 0.25, 0.5, 1),
// "short" (0.2 s, events E0 F at 0 and 0.1), "wave" (arm rotates 0 -> 90 over 1 s, linear),
// "idle" (no events).
inline const char* kTestSkeletonJson = R"({
  "name": "test",
  "bones": [
    {"name": "root"},
    {"name": "hips", "parent": "root", "y": 1, "rotation": 90, "length": 0.2, "width": 0.3},
    {"name": "torso", "parent": "hips", "x": 0.2, "length": 0.5, "width": 0.3},
    {"name": "arm", "parent": "torso", "x": 0.5, "rotation": -90, "length": 0.4},
    {"name": "hand", "parent": "arm", "x": 0.4, "length": 0.1},
    {"name": "grip", "parent": "hand", "x": 0.05},
    {"name": "leg", "parent": "hips", "rotation": 180, "length": 0.9, "width": 0.15}
  ],
  "slots": [
    {"name": "leg", "bone": "leg", "attachment": "leg", "color": "#202020"},
    {"name": "torso", "bone": "torso", "attachment": "torso"},
    {"name": "arm", "bone": "arm", "attachment": "arm"}
  ],
  "skins": {
    "default": {
      "leg": {"leg": {"polygon": [[0, -0.05], [0.9, -0.05], [0.9, 0.05], [0, 0.05]]}},
      "torso": {"torso": {"color": "#FF0000", "polygon": [[0, -0.15], [0.5, -0.15], [0.5, 0.15], [0, 0.15]]}},
      "arm": {"arm": {"polygon": [[0, -0.04], [0.4, -0.04], [0.4, 0.04], [0, 0.04]]}}
    },
    "big": {
      "arm": {"arm": {"polygon": [[0, -0.1], [0.4, -0.1], [0.4, 0.1], [0, 0.1]]}}
    }
  },
  "animations": {
    "strike": {
      "duration": 1,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}},
      "events": [
        {"time": 0.5, "name": "C"},
        {"time": 0, "name": "A", "int": 1},
        {"time": 0.25, "name": "B", "float": 1.0},
        {"time": 1, "name": "D", "int": 2}
      ]
    },
    "short": {
      "duration": 0.2,
      "events": [{"time": 0, "name": "E0"}, {"time": 0.1, "name": "F"}]
    },
    "wave": {
      "bones": {
        "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
        "hips": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": -0.5}]}
      }
    },
    "idle": {"duration": 0.5}
  }
})";

inline std::shared_ptr<const SkeletonData> TestSkeletonData() {
    static std::shared_ptr<const SkeletonData> data = LoadSkeletonJson(kTestSkeletonJson);
    return data;
}

}  // namespace rt::test
