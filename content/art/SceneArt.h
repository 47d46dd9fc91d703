#pragma once

#include <memory>
#include <span>

#include "engine/gfx/Gradient.h"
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
std::shared_ptr<const Sprite> Sun();
// A white rectangle centred on its origin, to be tinted.
std::shared_ptr<const Sprite> Panel(float width, float height);
// One row of the sky wheel: its height above the wheel's rim and its colour by the angle
// (degrees clockwise from the top).
struct SkyRing {
    float height = 0;
    Gradient colors;
};
// The sky as a wheel around its origin whose colours change around its rim: turning it brings
// day, dusk, night or dawn overhead. Rows are given from the inside out.
std::shared_ptr<const Sprite> SkyWheel(float radius, std::span<const SkyRing> rings);
std::shared_ptr<const Sprite> Tree(float height, int variant, Color color);
std::shared_ptr<const Sprite> Pole();
// A low bush with grass blades, its base below the origin (it stands half sunk in the ground).
std::shared_ptr<const Sprite> Bush(int variant);
// The rail under the wheels, a long thin line lit by the sky.
std::shared_ptr<const Sprite> Rail(float width);
// A belt drawn flat for the interface, its stripe separate so it can be shown alone.
std::shared_ptr<const Sprite> Belt();
std::shared_ptr<const Sprite> BeltStripe();
std::shared_ptr<const Sprite> Radial();

}  // namespace art

}  // namespace rt
