#include "content/art/SceneArt.h"

#include <cmath>
#include <vector>

#include "combat/CharacterManager.h"
#include "content/art/Shapes.h"

namespace rt::art {

namespace {
constexpr float kRoof = CharacterManager::fighterHeight;
}

std::shared_ptr<const Sprite> Carriage() {
    Sprite s;
    const Color body = kSilhouette;
    const Color trim{0.11f, 0.12f, 0.15f, 1};
    // Body with rounded roof ends, a skirt and the bogies.
    AddPolygon(s, {{-3.22f, 0.26f}, {-0.08f, 0.26f}, {-0.08f, kRoof - 0.1f}, {-0.16f, kRoof - 0.02f},
                   {-0.3f, kRoof}, {-3.0f, kRoof}, {-3.14f, kRoof - 0.02f}, {-3.22f, kRoof - 0.1f}},
               body);
    AddRect(s, {-3.22f, 0.2f}, {-0.08f, 0.3f}, trim);
    AddRect(s, {-3.0f, kRoof - 0.05f}, {-0.3f, kRoof}, trim);
    for (float cx : {-2.7f, -2.35f, -0.95f, -0.6f}) AddCircle(s, {cx, 0.14f}, 0.13f, body, 14);
    AddRect(s, {-2.9f, 0.12f}, {-2.15f, 0.22f}, body);
    AddRect(s, {-1.15f, 0.12f}, {-0.4f, 0.22f}, body);
    // The coupling reaching to the next carriage.
    AddRect(s, {-3.3f, 0.32f}, {-3.22f, 0.4f}, body);
    AddRect(s, {-0.08f, 0.32f}, {0.0f, 0.4f}, body);
    // Dark window panes the lights sit in.
    for (int i = 0; i < 5; ++i) {
        float x = -3.0f + 0.56f * static_cast<float>(i);
        AddRect(s, {x, 0.62f}, {x + 0.36f, 0.98f}, Color{0.09f, 0.1f, 0.14f, 1});
    }
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> WindowLight() {
    Sprite s;
    AddGradientRect(s, {-0.17f, -0.17f}, {0.17f, 0.17f}, Color{1, 0.7f, 0.35f, 1}, kWindowLight);
    AddRect(s, {-0.01f, -0.17f}, {0.01f, 0.17f}, Color{0.5f, 0.36f, 0.2f, 1});
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Star() {
    Sprite s;
    const Color c{1, 1, 1, 1};
    AddPolygon(s, {{0, 0.12f}, {0.025f, 0.025f}, {0.12f, 0}, {0.025f, -0.025f}, {0, -0.12f}, {-0.025f, -0.025f},
                   {-0.12f, 0}, {-0.025f, 0.025f}},
               c);
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Moon() {
    Sprite s;
    AddCircle(s, {0, 0}, 3.2f, Color{0.97f, 0.95f, 0.85f, 0.12f}, 40);
    AddCircle(s, {0, 0}, 2.2f, Color{0.97f, 0.95f, 0.85f, 1}, 40);
    AddCircle(s, {-0.6f, 0.5f}, 0.45f, Color{0.88f, 0.86f, 0.76f, 1}, 18);
    AddCircle(s, {0.7f, -0.4f}, 0.3f, Color{0.88f, 0.86f, 0.76f, 1}, 16);
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Sky(float width, float height) {
    Sprite s;
    // Lightest where the fighters stand against it, so their silhouettes read.
    const Color zenith = Color::Hex(0x0A0F2C), mid = Color::Hex(0x3A4279), glow = Color::Hex(0x5B5E93);
    float w = width / 2, h = height / 2;
    AddRect(s, {-w, -h}, {w, 0}, glow);
    AddGradientRect(s, {-w, 0}, {w, h * 0.45f}, glow, mid);
    AddGradientRect(s, {-w, h * 0.45f}, {w, h}, mid, zenith);
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> GroundBand(float width, float height) {
    Sprite s;
    AddGradientRect(s, {-width / 2, -height}, {width / 2, -0.6f}, Color::Hex(0x05060A), Color::Hex(0x0D1018));
    // The embankment the track runs on catches a little of the sky.
    AddGradientRect(s, {-width / 2, -0.6f}, {width / 2, 0}, Color::Hex(0x0D1018), Color::Hex(0x1B1F2E));
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Tree(float height, int variant, Color c) {
    Sprite s;
    float trunk = height * 0.28f;
    AddRect(s, {-0.06f * height / 3, 0}, {0.06f * height / 3, trunk + 0.1f}, c);
    if (variant % 2 == 0) {
        // A pine: stacked triangles.
        for (int i = 0; i < 3; ++i) {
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
    AddRect(s, {-width / 2, -0.04f}, {width / 2, 0.0f}, Color::Hex(0x6B7088));
    AddRect(s, {-width / 2, -0.1f}, {width / 2, -0.04f}, Color::Hex(0x1A1C26));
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

std::shared_ptr<const Sprite> MountainRange(float width, float height, int variant) {
    Sprite s;
    std::vector<Vec2> outline{{-width / 2, -height}};
    int peaks = 7 + variant;
    for (int i = 0; i <= peaks * 2; ++i) {
        float x = -width / 2 + width * static_cast<float>(i) / static_cast<float>(peaks * 2);
        float wobble = std::sin(static_cast<float>(i * (3 + variant)) * 1.7f) * 0.5f + 0.5f;
        float y = (i % 2 == 1) ? height * (0.45f + 0.55f * wobble) : height * 0.15f * wobble;
        outline.push_back({x, y});
    }
    outline.push_back({width / 2, -height});
    Color c = variant == 0 ? Color::Hex(0x1A1E35) : Color::Hex(0x121528);
    s.AddPolygon(outline, c);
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
    AddRect(s, {-1.2f, -0.03f}, {1.2f, 0.03f}, Color{0, 0, 0, 1});
    return Finish(std::move(s));
}

std::shared_ptr<const Sprite> Radial() {
    Sprite s;
    const int rays = 12;
    for (int i = 0; i < rays; ++i) {
        float a0 = 6.2831853f * static_cast<float>(i) / rays;
        float a1 = a0 + 6.2831853f / (rays * 2.f);
        s.AddTriangle({0, 0}, {std::cos(a0), std::sin(a0)}, {std::cos(a1), std::sin(a1)}, Color{1, 1, 1, 0.35f});
    }
    return Finish(std::move(s));
}

}  // namespace rt::art
