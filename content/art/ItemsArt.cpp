/*
 * Provides the shared registry of weapon and hat sprites, and draws the weapon glow and the worn
 * belt's parts in white as separate sprites.
 */
#include "content/art/ItemsArt.h"

#include "content/art/Shapes.h"

namespace rt::art {

const SpriteRegistry& ItemSprites() {
    // Filled on the first call and kept for the program's lifetime, so returned references stay
    // valid.
    static const SpriteRegistry registry = [] {
        SpriteRegistry r("sprite");
        AddWeaponSprites(r);
        AddHatSprites(r);
        return r;
    }();
    return registry;
}

std::shared_ptr<const Sprite> WeaponGlow() {
    Sprite s;
    // Stacked faint discs read as a soft falloff.
    for (int i = 0; i < 5; ++i) {
        // k runs from 0 to 1: the first disc has radius 0.32 and alpha 0.18, the last 0.08 and
        // 0.28. Going from large to small keeps the brighter centre on top.
        const float k = static_cast<float>(i) / 4.f;
        AddCircle(s, {0, 0}, 0.32f - 0.24f * k, Color{1, 1, 1, 0.18f + 0.1f * k}, 28);
    }
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> WornBeltBand() {
    Sprite s;
    const Color white = Color::White();
    AddPolygon(s, {{-0.15f, -0.03f}, {0.15f, -0.025f}, {0.15f, 0.028f}, {-0.15f, 0.03f}}, white);
    AddCircle(s, {0.1f, 0}, 0.04f, white, 14);  // the knot at the front
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> WornBeltTails() {
    Sprite s;
    const Color white = Color::White();
    AddPolygon(s, {{0.08f, 0}, {0.12f, 0}, {0.1f, -0.2f}, {0.06f, -0.19f}}, white);
    AddPolygon(s, {{0.1f, 0}, {0.14f, 0}, {0.19f, -0.17f}, {0.15f, -0.19f}}, white);
    return Finish(std::move(s));
}

// The stripes use the same coordinates as the tails they cross, so reshaping a tail means moving
// its stripe too.
std::shared_ptr<const Sprite> WornBeltStripes() {
    Sprite s;
    const Color white = Color::White();
    AddPolygon(s, {{0.065f, -0.14f}, {0.105f, -0.145f}, {0.102f, -0.17f}, {0.062f, -0.165f}}, white);
    AddPolygon(s, {{0.162f, -0.135f}, {0.2f, -0.12f}, {0.194f, -0.145f}, {0.168f, -0.158f}}, white);
    return Finish(std::move(s));
}

}  // namespace rt::art
