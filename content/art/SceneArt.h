#pragma once

#include <memory>

#include "engine/gfx/Sprite.h"

namespace rt {

// The vector art of the scene: silhouettes against the night sky, warm windows, the accent green.
namespace art {

inline constexpr Color kSilhouette{0.055f, 0.06f, 0.08f, 1};
inline constexpr Color kAccent{0xBC / 255.f, 1, 0, 1};  // #BCFF00
inline constexpr Color kWindowLight{1, 0.82f, 0.47f, 1};

// A carriage whose origin is its right end: the body spans x in [-3.3, 0], the roof's top at
// y = 1.268555 where fighters stand.
std::shared_ptr<const Sprite> Carriage();
std::shared_ptr<const Sprite> WindowLight();
std::shared_ptr<const Sprite> Star();
std::shared_ptr<const Sprite> Moon();
// The sky behind everything: a tall gradient, centred on its origin.
std::shared_ptr<const Sprite> Sky(float width, float height);
std::shared_ptr<const Sprite> GroundBand(float width, float height);
std::shared_ptr<const Sprite> Tree(float height, int variant, Color color);
std::shared_ptr<const Sprite> Pole();
// The rail under the wheels, a long thin line lit by the sky.
std::shared_ptr<const Sprite> Rail(float width);
std::shared_ptr<const Sprite> MountainRange(float width, float height, int variant);
// A belt drawn flat for the interface, its stripe separate so it can be shown alone.
std::shared_ptr<const Sprite> Belt();
std::shared_ptr<const Sprite> BeltStripe();
std::shared_ptr<const Sprite> Radial();

}  // namespace art

}  // namespace rt
