/*
 * Draws the enemy marker pieces and the hat glow as small vector sprites centred on the origin,
 * one unit across or less, each built from scratch on every call.
 */
#include "content/art/EnemyArt.h"

#include "content/art/SceneArt.h"
#include "content/art/Shapes.h"

namespace rt::art {

std::shared_ptr<const Sprite> MarkerDisc() {
    Sprite s;
    // White leaves the final colour entirely to the tint.
    AddCircle(s, {0, 0}, 0.5f, Color::White(), 28);
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> MarkerRing() {
    Sprite s;
    AddCircle(s, {0, 0}, 0.5f, Color{1, 1, 1, 0.85f}, 28);
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> MarkerArrow(int side) {
    Sprite s;
    // Multiplying each x by d mirrors one right-pointing outline; a side of 0 counts as right.
    float d = side < 0 ? -1.f : 1.f;
    const Color edge{0.03f, 0.04f, 0.06f, 1};
    // A dark outline under the accent chevron, so it reads on sky and on silhouettes alike.
    AddPolygon(s, {{0.5f * d, 0}, {-0.12f * d, 0.5f}, {-0.12f * d, 0.2f}, {-0.5f * d, 0.2f}, {-0.5f * d, -0.2f},
                   {-0.12f * d, -0.2f}, {-0.12f * d, -0.5f}},
               edge);
    AddPolygon(s, {{0.36f * d, 0}, {-0.05f * d, 0.34f}, {-0.05f * d, 0.11f}, {-0.4f * d, 0.11f}, {-0.4f * d, -0.11f},
                   {-0.05f * d, -0.11f}, {-0.05f * d, -0.34f}},
               kAccent);
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> HatGlow() {
    Sprite s;
    const Color c = kAccent;
    // The discs overlap, so opacity builds toward the middle: with ordinary alpha blending, 0.12,
    // 0.2 and 0.35 add up to about 0.54.
    AddCircle(s, {0, 0}, 0.42f, Color{c.r, c.g, c.b, 0.12f}, 28);
    AddCircle(s, {0, 0}, 0.3f, Color{c.r, c.g, c.b, 0.2f}, 24);
    AddCircle(s, {0, 0}, 0.18f, Color{c.r, c.g, c.b, 0.35f}, 20);
    return Finish(std::move(s));
}

}  // namespace rt::art
