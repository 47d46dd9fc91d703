/*
 * Builds the scene's pieces as vector sprites. Each function fills a fresh Sprite with coloured
 * shapes, mostly through the Add helpers, and hands it to Finish, which fits its rect and returns
 * it as a shared constant. Nothing is cached here, so every call makes a new sprite. Later shapes
 * are meant to cover earlier ones, so the order of the calls matters wherever pieces overlap.
 * Coordinates are local units with y pointing up.
 */
#include "content/art/SceneArt.h"

#include <cmath>
#include <vector>

#include "combat/CharacterManager.h"
#include "content/art/Shapes.h"

namespace rt::art {

namespace {
// Only the roof follows this constant. The window panes are fixed and reach up to y = 0.98, so a
// much lower roof would run into them.
constexpr float kRoof = CharacterManager::fighterHeight;
}

std::shared_ptr<const Sprite> Carriage() {
    Sprite s;
    const Color body = kSilhouette;
    const Color trim{0.11f, 0.12f, 0.15f, 1};
    // Body with rounded roof ends, a skirt and the bogies.
    AddPolygon(s,
               {{-3.22f, 0.26f},
                {-0.08f, 0.26f},
                {-0.08f, kRoof - 0.1f},
                {-0.16f, kRoof - 0.02f},
                {-0.3f, kRoof},
                {-3.0f, kRoof},
                {-3.14f, kRoof - 0.02f},
                {-3.22f, kRoof - 0.1f}},
               body);
    AddRect(s, {-3.22f, 0.2f}, {-0.08f, 0.3f}, trim);
    AddRect(s, {-3.0f, kRoof - 0.05f}, {-0.3f, kRoof}, trim);
    // Two pairs of wheels, one pair under each of the bars added below. Centre 0.14 and radius
    // 0.13 put them between y = 0.01 and 0.27, so their tops overlap the body, which starts at
    // 0.26, and no gap shows.
    for (float cx : {-2.7f, -2.35f, -0.95f, -0.6f}) AddCircle(s, {cx, 0.14f}, 0.13f, body, 14);
    AddRect(s, {-2.9f, 0.12f}, {-2.15f, 0.22f}, body);
    AddRect(s, {-1.15f, 0.12f}, {-0.4f, 0.22f}, body);
    // The coupling reaching to the next carriage.
    AddRect(s, {-3.3f, 0.32f}, {-3.22f, 0.4f}, body);
    // This end stops at x = 0 and the other at -3.3, so carriages placed 3.3 apart meet exactly.
    AddRect(s, {-0.08f, 0.32f}, {0.0f, 0.4f}, body);
    // Dark window panes the lights sit in.
    for (int i = 0; i < 5; ++i) {
        // Panes are 0.36 wide with gaps of 0.2: they start at -3.0, -2.44, -1.88, -1.32 and -0.76,
        // and the last ends at -0.4, inside the body's right edge at -0.08.
        float x = -3.0f + 0.56f * static_cast<float>(i);
        AddRect(s, {x, 0.62f}, {x + 0.36f, 0.98f}, Color{0.09f, 0.1f, 0.14f, 1});
    }
    return Finish(std::move(s));
}

// A square of 0.34 around its origin. Centred on one of the carriage's 0.36 panes, for example at
// (-2.82, 0.8) for the first, it leaves a dark border of 0.01 on each side.
std::shared_ptr<const Sprite> WindowLight() {
    Sprite s;
    AddGradientRect(s, {-0.17f, -0.17f}, {0.17f, 0.17f}, Color{1, 0.7f, 0.35f, 1}, kWindowLight);
    AddRect(s, {-0.01f, -0.17f}, {0.01f, 0.17f}, Color{0.5f, 0.36f, 0.2f, 1});
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Star() {
    Sprite s;
    const Color c{1, 1, 1, 1};
    // Four tips at 0.12 from the centre alternate with inner corners at 0.025 on both axes. The
    // outline runs clockwise, while the rectangles and circles run counter-clockwise, so drawing
    // must not depend on one winding.
    AddPolygon(s,
               {{0, 0.12f},
                {0.025f, 0.025f},
                {0.12f, 0},
                {0.025f, -0.025f},
                {0, -0.12f},
                {-0.025f, -0.025f},
                {-0.12f, 0},
                {-0.025f, 0.025f}},
               c);
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Moon() {
    Sprite s;
    // The faint halo goes in first so that the opaque disc covers its middle. It also makes the
    // shape 6.4 across although the bright disc is only 4.4, which matters to code that sizes by
    // the rect.
    AddCircle(s, {0, 0}, 3.2f, Color{0.97f, 0.95f, 0.85f, 0.12f}, 40);
    AddCircle(s, {0, 0}, 2.2f, Color{0.97f, 0.95f, 0.85f, 1}, 40);
    AddCircle(s, {-0.6f, 0.5f}, 0.45f, Color{0.88f, 0.86f, 0.76f, 1}, 18);
    AddCircle(s, {0.7f, -0.4f}, 0.3f, Color{0.88f, 0.86f, 0.76f, 1}, 16);
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Panel(float width, float height) {
    Sprite s;
    AddRect(s, {-width / 2, -height / 2}, {width / 2, height / 2}, Color::White());
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Sun() {
    Sprite s;
    // The glow is built from two translucent discs under the opaque one. Between radius 2.4 and
    // 3.6 both show, and with ordinary alpha blending they cover about 0.3 (1 - 0.9 * 0.78);
    // beyond 3.6 only the 0.1 remains.
    AddCircle(s, {0, 0}, 5.5f, Color{1, 0.93f, 0.7f, 0.1f}, 40);
    AddCircle(s, {0, 0}, 3.6f, Color{1, 0.93f, 0.7f, 0.22f}, 40);
    AddCircle(s, {0, 0}, 2.4f, Color{1, 0.96f, 0.82f, 1}, 40);
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> SkyWheel(float radius, std::span<const SkyRing> rings) {
    Sprite s;
    // One spoke every 2 degrees. The loop runs to 180 inclusive, so the last spoke lies on the
    // first but has its own vertices, which closes the ring without wrapping indices. Its colours
    // are taken at 360 degrees, so a gradient whose ends differ shows a seam at the top.
    constexpr int kSegments = 180;
    size_t rows = rings.size();
    for (int i = 0; i <= kSegments; ++i) {
        // Clockwise from the top, so turning the wheel by -angle brings that part overhead.
        float degrees = 360.f * static_cast<float>(i) / kSegments;
        float a = degrees * 3.1415927f / 180;
        Vec2 dir{std::sin(a), std::cos(a)};
        for (const SkyRing& ring : rings)
            s.vertices.push_back({dir * (radius + ring.height), ring.colors.Evaluate(degrees), {}});
        if (i == 0) continue;
        // Each spoke adds one vertex per ring, so spoke i starts at i * rows. With 3 rings, spoke
        // 2 has base 6 and prev 3, and its first quad is (3, 6, 7) and (3, 7, 4). With fewer than
        // two rings there is nothing to join and no triangle is made.
        auto base = static_cast<uint32_t>(static_cast<size_t>(i) * rows);
        auto prev = static_cast<uint32_t>(base - rows);
        for (uint32_t r = 0; r + 1 < rows; ++r)
            s.triangles.insert(s.triangles.end(),
                               {prev + r, base + r, base + r + 1, prev + r, base + r + 1, prev + r + 1});
    }
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Tree(float height, int variant, Color c) {
    Sprite s;
    float trunk = height * 0.28f;
    // The trunk's width grows with the height, and its top runs 0.1 into the crown so that no gap
    // opens between them.
    AddRect(s, {-0.06f * height / 3, 0}, {0.06f * height / 3, trunk + 0.1f}, c);
    if (variant % 2 == 0) {
        // A pine: stacked triangles.
        for (int i = 0; i < 3; ++i) {
            // The height is a nominal size. For height 3 the tiers start at 0.84, 1.44 and 2.05,
            // with half widths 0.9, 0.69 and 0.48, and the top tip reaches about 3.31; the round
            // crown below ends at 2.7.
            float base = trunk + (height - trunk) * 0.28f * static_cast<float>(i);
            float half = height * (0.3f - 0.07f * static_cast<float>(i));
            AddPolygon(s, {{-half, base}, {half, base}, {0, base + height * 0.42f}}, c);
        }
    } else {
        // A round crown of overlapping blobs.
        AddCircle(s, {0, trunk + height * 0.32f}, height * 0.3f, c, 18);
        AddCircle(s, {-height * 0.18f, trunk + height * 0.22f}, height * 0.2f, c, 14);
        AddCircle(s, {height * 0.2f, trunk + height * 0.25f}, height * 0.22f, c, 14);
    }
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Rail(float width) {
    Sprite s;
    // The top of the rail is the origin, so both strips hang below it.
    AddRect(s, {-width / 2, -0.04f}, {width / 2, 0.0f}, Color::Hex(0x6B7088));
    AddRect(s, {-width / 2, -0.1f}, {width / 2, -0.04f}, Color::Hex(0x1A1C26));
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Bush(int variant) {
    Sprite s;
    const Color c = kSilhouette;
    // The variant is also a size: 0, 1 and 2 give 0.5, 0.7 and 0.9, and larger numbers keep
    // growing.
    float w = 0.5f + 0.2f * static_cast<float>(variant);
    AddCircle(s, {0, 0.25f}, w * 0.6f, c, 16);
    AddCircle(s, {-w * 0.6f, 0.15f}, w * 0.45f, c, 14);
    AddCircle(s, {w * 0.65f, 0.12f}, w * 0.4f, c, 14);
    // These two lower circles carry the bush below its origin, to -0.575 for variant 0.
    AddCircle(s, {-w * 0.3f, -0.2f}, w * 0.7f, c, 16);
    AddCircle(s, {w * 0.4f, -0.25f}, w * 0.65f, c, 16);
    // Grass blades reaching out of the crown.
    for (int i = 0; i < 5; ++i) {
        float x = -w * 0.8f + w * 0.4f * static_cast<float>(i);
        // The lean is -0.08, 0 or 0.08. As i * 7 and i leave the same remainder by 3, the tip's
        // height changes in step with it: blades leaning left end at 0.55, upright ones at 0.67
        // and those leaning right at 0.79.
        float lean = 0.08f * static_cast<float>((i + variant) % 3 - 1);
        AddPolygon(s,
                   {{x - 0.03f, 0.2f},
                    {x + 0.03f, 0.2f},
                    {x + lean, 0.55f + 0.12f * static_cast<float>((i * 7 + variant) % 3)}},
                   c);
    }
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Pole() {
    Sprite s;
    const Color c = kSilhouette;
    AddRect(s, {-0.05f, 0}, {0.05f, 4.2f}, c);
    AddRect(s, {-0.45f, 3.7f}, {0.45f, 3.78f}, c);
    AddRect(s, {-0.35f, 3.35f}, {0.35f, 3.42f}, c);
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Belt() {
    Sprite s;
    const Color c{1, 1, 1, 1};  // tinted by the image colour
    AddRect(s, {-1.2f, -0.12f}, {1.2f, 0.12f}, c);
    AddPolygon(s, {{-0.18f, -0.16f}, {0.18f, -0.16f}, {0.18f, 0.16f}, {-0.18f, 0.16f}}, c);
    AddPolygon(s, {{-0.1f, -0.1f}, {-0.45f, -0.8f}, {-0.25f, -0.85f}, {0.02f, -0.12f}}, c);
    AddPolygon(s, {{0.1f, -0.1f}, {0.5f, -0.75f}, {0.3f, -0.82f}, {-0.02f, -0.12f}}, c);
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> BeltStripe() {
    Sprite s;
    // As wide as the belt's strap and centred on the same origin, so at the same place and scale
    // it runs along the strap's middle.
    AddRect(s, {-1.2f, -0.03f}, {1.2f, 0.03f}, Color{0, 0, 0, 1});
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Radial() {
    Sprite s;
    const int rays = 12;
    for (int i = 0; i < rays; ++i) {
        float a0 = 6.2831853f * static_cast<float>(i) / rays;
        // Rays start every 30 degrees and are 15 wide, so gaps and rays are equal. They reach 1
        // unit from the centre.
        float a1 = a0 + 6.2831853f / (rays * 2.f);
        s.AddTriangle({0, 0}, {std::cos(a0), std::sin(a0)}, {std::cos(a1), std::sin(a1)},
                      Color{1, 1, 1, 0.35f});
    }
    return Finish(std::move(s));
}

}  // namespace rt::art
