/*
 * Draws the hats as flat-coloured shapes and hands the finished sprites to the registry. A static
 * table pairs an id with a small drawing function; AddHatSprites walks the table, gives the
 * function an empty Sprite to fill, then finishes and registers the result. The drawing functions
 * share only constants and helpers, so one hat can be changed without touching the others. Within
 * a hat the order of the calls matters, because later shapes are painted over earlier ones.
 */
#include <cmath>
#include <string>
#include <vector>

#include "content/art/ItemsArt.h"
#include "content/art/Shapes.h"

namespace rt::art {

namespace {

// The head under a hat: its top at y = 0.03, its centre at (0, -0.11), facing +x.
constexpr float kTop = 0.03f;
// The line where the lower edge of many hats sits, 0.07 below kTop. Moving it shifts the shapes
// written relative to it, while those with plain y values stay put; a hat such as graduate mixes
// both and would come apart.
constexpr float kBrow = -0.04f;

constexpr Color kDark{0.1f, 0.1f, 0.12f, 1};
constexpr Color kDarker{0.06f, 0.06f, 0.07f, 1};
constexpr Color kRed{0.8f, 0.15f, 0.15f, 1};
constexpr Color kGold{0.95f, 0.78f, 0.3f, 1};
constexpr Color kWhite{0.93f, 0.92f, 0.88f, 1};
constexpr Color kBrown{0.42f, 0.28f, 0.16f, 1};
constexpr Color kStraw{0.85f, 0.72f, 0.42f, 1};
constexpr Color kGreen{0.3f, 0.65f, 0.3f, 1};
constexpr Color kBlue{0.22f, 0.3f, 0.7f, 1};
constexpr Color kIron{0.42f, 0.44f, 0.48f, 1};
// Channels run from 0 to 1, so the byte 0xBC (188) becomes about 0.74. The divisor has to be a
// float: integer division would give 0.
constexpr Color kAccentGreen{0xBC / 255.f, 1, 0, 1};

// Samples the rim counter-clockwise from its rightmost point. The loop stops short of the full
// turn, so the first point is not repeated and the closing edge joins the last sample to it. Ten
// segments, a corner every 36 degrees, are enough for tiny leaves; fewer than three enclose no
// area.
void Ellipse(Sprite& s, Vec2 c, float rx, float ry, Color color, int segments = 24) {
    std::vector<Vec2> outline;
    for (int i = 0; i < segments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        outline.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    s.AddPolygon(outline, color);
}

// The upper half of an ellipse standing on y = base.
void Dome(Sprite& s, float base, float rx, float ry, Color color, float cx = 0) {
    std::vector<Vec2> outline;
    for (int i = 0; i <= 16; ++i) {
        // Counting to 16 inclusive gives 17 points, from the right end of the base over the top to
        // the left end, and the closing edge forms the flat bottom. With base -0.04 and ry 0.11
        // the peak, at i = 8, is y = 0.07.
        const float a = 3.14159265f * static_cast<float>(i) / 16.f;
        outline.push_back({cx + rx * std::cos(a), base + ry * std::sin(a)});
    }
    s.AddPolygon(outline, color);
}

void Brim(Sprite& s, float y, float halfWidth, float thickness, Color color) {
    AddPolygon(s, {{-halfWidth, y}, {halfWidth, y}, {halfWidth * 0.9f, y + thickness}, {-halfWidth * 0.9f, y + thickness}},
               color);
}

// One outline serves both horns: side is 1 or -1 and mirrors x only, so the heights match.
void Horn(Sprite& s, float side, Color color) {
    AddPolygon(s, {{side * 0.1f, 0.0f}, {side * 0.2f, 0.02f}, {side * 0.26f, 0.1f}, {side * 0.27f, 0.2f},
                   {side * 0.22f, 0.1f}, {side * 0.13f, 0.06f}},
               color);
}

using Draw = void (*)(Sprite&);

// Captureless lambdas convert to plain function pointers, so the table keeps no state between
// draws. The id is the last part of the registry path, and renaming it changes the key that
// lookups must use. Many outlines are concave, so their points must stay in order round the edge
// or the shape will cross itself.
const struct {
    const char* id;
    Draw draw;
} kHats[] = {
    // No hat; its picture is the square-holed coin the coin awards show.
    {"hat0", [](Sprite& s) {
         // The rim is the ring, 0.02 wide, that the smaller disc leaves showing. Centre height and
         // outer radius are both 0.12, so the coin stands on the pivot instead of sitting at the
         // brow.
         AddCircle(s, {0, 0.12f}, 0.12f, kGold, 28);
         AddCircle(s, {0, 0.12f}, 0.1f, Color{0.85f, 0.66f, 0.2f, 1}, 28);
         AddRect(s, {-0.035f, 0.085f}, {0.035f, 0.155f}, kDarker);
     }},
    {"viking", [](Sprite& s) {
         // The horns go first so that the dome hides their roots: the inner corner at (0.1, 0)
         // lies within the shell, which reaches about x = 0.135 at that height.
         Horn(s, -1, kWhite);
         Horn(s, 1, kWhite);
         Dome(s, kBrow, 0.145f, 0.11f, kIron);
         AddRect(s, {-0.15f, kBrow - 0.02f}, {0.15f, kBrow + 0.015f}, Color{0.72f, 0.5f, 0.26f, 1});
         AddRect(s, {0.1f, kBrow - 0.1f}, {0.125f, kBrow}, kIron);  // nose guard
     }},
    {"samurai", [](Sprite& s) {
         AddPolygon(s, {{-0.2f, kBrow - 0.12f}, {-0.08f, kBrow}, {0.06f, kBrow}, {-0.12f, kBrow - 0.02f}}, kDark);
         Dome(s, kBrow, 0.14f, 0.12f, kDark);
         AddRect(s, {-0.15f, kBrow - 0.015f}, {0.16f, kBrow + 0.02f}, kRed);
         // The two crest prongs share the edge from (0.05, 0.02) to (0.06, 0.06) and so read as
         // one V. Moving one of those corners means moving it in both polygons.
         AddPolygon(s, {{0.05f, kBrow + 0.06f}, {0.1f, kBrow + 0.08f}, {0.2f, kBrow + 0.22f}, {0.12f, kBrow + 0.1f},
                        {0.06f, kBrow + 0.1f}},
                    kGold);
         AddPolygon(s, {{0.05f, kBrow + 0.06f}, {0.06f, kBrow + 0.1f}, {-0.02f, kBrow + 0.22f}, {0.0f, kBrow + 0.09f}},
                    kGold);
     }},
    {"goku", [](Sprite& s) {
         // One outline holds all the spikes. Its last points run back at y = -0.04 and -0.02,
         // above the face, so the hair frames the head without covering it.
         AddPolygon(s, {{0.13f, -0.06f}, {0.16f, 0.05f}, {0.08f, 0.04f}, {0.1f, 0.16f}, {0.02f, 0.08f}, {-0.02f, 0.22f},
                        {-0.06f, 0.07f}, {-0.16f, 0.16f}, {-0.13f, 0.03f}, {-0.25f, 0.03f}, {-0.15f, -0.04f},
                        {-0.22f, -0.12f}, {-0.12f, -0.1f}, {-0.1f, -0.04f}, {0.06f, -0.02f}},
                    kDarker);
     }},
    {"paperbag", [](Sprite& s) {
         // The bag reaches down to y = -0.3, far below the head's centre, so it hides the face and
         // the features are painted on it. They sit at positive x because the head faces that way.
         AddPolygon(s, {{-0.16f, -0.3f}, {0.16f, -0.3f}, {0.17f, 0.05f}, {0.1f, 0.07f}, {0.03f, 0.04f}, {-0.05f, 0.08f},
                        {-0.17f, 0.05f}},
                    Color{0.72f, 0.56f, 0.36f, 1});
         AddCircle(s, {0.07f, -0.08f}, 0.022f, kDarker, 10);
         AddCircle(s, {0.13f, -0.08f}, 0.02f, kDarker, 10);
         AddRect(s, {0.06f, -0.17f}, {0.14f, -0.155f}, kDarker);
     }},
    {"headband", [](Sprite& s) {
         AddRect(s, {-0.135f, kBrow - 0.03f}, {0.135f, kBrow + 0.005f}, kRed);
         AddPolygon(s, {{-0.13f, kBrow - 0.02f}, {-0.28f, kBrow - 0.1f}, {-0.27f, kBrow - 0.06f}, {-0.13f, kBrow}}, kRed);
         AddPolygon(s, {{-0.13f, kBrow - 0.02f}, {-0.24f, kBrow - 0.16f}, {-0.21f, kBrow - 0.15f}, {-0.12f, kBrow - 0.03f}},
                    kRed);
     }},
    {"strawhat", [](Sprite& s) {
         AddPolygon(s, {{-0.28f, -0.03f}, {0.28f, -0.03f}, {0.0f, 0.14f}}, kStraw);
         AddPolygon(s, {{-0.28f, -0.03f}, {0.28f, -0.03f}, {0.2f, 0.0f}, {-0.2f, 0.0f}}, Color{0.66f, 0.54f, 0.3f, 1});
     }},
    {"graduate", [](Sprite& s) {
         Dome(s, kBrow, 0.135f, 0.07f, kDark);
         AddPolygon(s, {{-0.2f, 0.04f}, {0.06f, 0.0f}, {0.22f, 0.05f}, {-0.04f, 0.09f}}, kDarker);
         AddRect(s, {-0.12f, -0.06f}, {-0.11f, 0.05f}, kGold);
         AddCircle(s, {-0.115f, -0.07f}, 0.015f, kGold, 8);
     }},
    {"beertime", [](Sprite& s) {
         Dome(s, kBrow, 0.14f, 0.1f, kRed);
         AddRect(s, {-0.22f, kBrow}, {-0.14f, kBrow + 0.13f}, kGold);
         AddRect(s, {0.14f, kBrow}, {0.22f, kBrow + 0.13f}, kGold);
         // Both straws start at the top of a can, y = 0.09, and end near y = -0.16 at positive x,
         // towards the mouth. They come last because they cross in front of the dome.
         AddPolygon(s, {{-0.18f, kBrow + 0.13f}, {-0.17f, kBrow + 0.13f}, {0.05f, kBrow - 0.12f}, {0.04f, kBrow - 0.13f}},
                    kWhite);
         AddPolygon(s, {{0.18f, kBrow + 0.13f}, {0.19f, kBrow + 0.13f}, {0.08f, kBrow - 0.12f}, {0.07f, kBrow - 0.12f}},
                    kWhite);
     }},
    {"bowlerhat", [](Sprite& s) {
         Dome(s, kBrow, 0.12f, 0.14f, kDarker);
         Brim(s, kBrow - 0.015f, 0.19f, 0.03f, kDarker);
         AddRect(s, {-0.12f, kBrow + 0.01f}, {0.12f, kBrow + 0.035f}, Color{0.3f, 0.25f, 0.22f, 1});
     }},
    {"porkpiehat", [](Sprite& s) {
         AddPolygon(s, {{-0.12f, kBrow}, {0.12f, kBrow}, {0.11f, kBrow + 0.1f}, {-0.11f, kBrow + 0.1f}}, kBrown);
         Brim(s, kBrow - 0.01f, 0.18f, 0.025f, kBrown);
         AddRect(s, {-0.12f, kBrow + 0.015f}, {0.12f, kBrow + 0.04f}, kDarker);
     }},
    {"masterchef", [](Sprite& s) {
         AddRect(s, {-0.11f, kBrow - 0.01f}, {0.11f, kBrow + 0.09f}, kWhite);
         for (float x : {-0.1f, -0.03f, 0.04f, 0.1f}) AddCircle(s, {x, kBrow + 0.17f}, 0.075f, kWhite, 18);
         AddCircle(s, {0.0f, kBrow + 0.22f}, 0.08f, kWhite, 18);
         AddRect(s, {-0.115f, kBrow - 0.015f}, {0.115f, kBrow + 0.02f}, Color{0.82f, 0.8f, 0.76f, 1});
     }},
    {"troll", [](Sprite& s) {
         AddPolygon(s, {{-0.12f, -0.02f}, {0.12f, -0.02f}, {0.1f, 0.12f}, {0.16f, 0.24f}, {0.04f, 0.18f}, {0.02f, 0.34f},
                        {-0.06f, 0.2f}, {-0.16f, 0.28f}, {-0.12f, 0.12f}},
                    Color{0.95f, 0.35f, 0.65f, 1});
     }},
    {"fez", [](Sprite& s) {
         AddPolygon(s, {{-0.11f, kBrow}, {0.11f, kBrow}, {0.08f, kBrow + 0.15f}, {-0.08f, kBrow + 0.15f}}, kRed);
         AddPolygon(s, {{0.0f, kBrow + 0.15f}, {-0.09f, kBrow + 0.07f}, {-0.1f, kBrow + 0.08f}, {-0.01f, kBrow + 0.155f}},
                    kDarker);
     }},
    {"beret", [](Sprite& s) {
         AddPolygon(s, {{-0.14f, kBrow}, {0.1f, kBrow}, {0.22f, kBrow + 0.05f}, {0.16f, kBrow + 0.1f}, {-0.06f, kBrow + 0.11f},
                        {-0.17f, kBrow + 0.06f}},
                    kDarker);
         AddRect(s, {0.0f, kBrow + 0.1f}, {0.015f, kBrow + 0.14f}, kDarker);
         AddRect(s, {-0.14f, kBrow}, {0.1f, kBrow + 0.015f}, kRed);
     }},
    {"paimei", [](Sprite& s) {
         AddPolygon(s, {{0.1f, kBrow}, {-0.12f, 0.0f}, {-0.22f, -0.3f}, {-0.16f, -0.42f}, {-0.1f, -0.2f}, {0.0f, kBrow - 0.02f}},
                    kWhite);
         Dome(s, kBrow, 0.13f, 0.08f, kWhite);
         AddCircle(s, {-0.02f, kTop + 0.06f}, 0.05f, kWhite, 14);
         AddPolygon(s, {{0.12f, -0.09f}, {0.2f, -0.07f}, {0.24f, -0.12f}, {0.14f, -0.1f}}, kWhite);  // brow
     }},
    {"cowboy", [](Sprite& s) {
         AddPolygon(s, {{-0.25f, kBrow + 0.06f}, {-0.18f, kBrow}, {0.18f, kBrow}, {0.25f, kBrow + 0.06f}, {0.17f, kBrow + 0.02f},
                        {-0.17f, kBrow + 0.02f}},
                    kBrown);
         AddPolygon(s, {{-0.12f, kBrow + 0.01f}, {0.12f, kBrow + 0.01f}, {0.1f, kBrow + 0.14f}, {0.0f, kBrow + 0.11f},
                        {-0.1f, kBrow + 0.15f}},
                    kBrown);
         AddRect(s, {-0.12f, kBrow + 0.02f}, {0.12f, kBrow + 0.045f}, kDarker);
     }},
    {"laurelwreath", [](Sprite& s) {
         for (int i = 0; i < 7; ++i) {
             // Seven pairs of leaves run from x = -0.14 to 0.13. The sine of the bare index shifts
             // the upper leaf by up to 0.015 either way, which looks irregular yet comes out the
             // same on every run.
             const float x = -0.14f + 0.045f * static_cast<float>(i);
             Ellipse(s, {x, kBrow + 0.01f + 0.015f * std::sin(static_cast<float>(i))}, 0.03f, 0.014f, kGreen, 10);
             Ellipse(s, {x + 0.02f, kBrow - 0.015f}, 0.026f, 0.012f, Color{0.24f, 0.52f, 0.24f, 1}, 10);
         }
         AddCircle(s, {-0.16f, kBrow - 0.01f}, 0.02f, kGold, 8);
     }},
    {"sombrero", [](Sprite& s) {
         AddPolygon(s, {{-0.33f, kBrow + 0.05f}, {-0.25f, kBrow - 0.01f}, {0.25f, kBrow - 0.01f}, {0.33f, kBrow + 0.05f},
                        {0.22f, kBrow + 0.03f}, {-0.22f, kBrow + 0.03f}},
                    kStraw);
         AddPolygon(s, {{-0.11f, kBrow + 0.02f}, {0.11f, kBrow + 0.02f}, {0.06f, kBrow + 0.22f}, {-0.06f, kBrow + 0.22f}},
                    kStraw);
         AddRect(s, {-0.105f, kBrow + 0.04f}, {0.105f, kBrow + 0.07f}, kRed);
         AddRect(s, {-0.1f, kBrow + 0.07f}, {0.1f, kBrow + 0.085f}, kGreen);
     }},
    {"tophat", [](Sprite& s) {
         AddRect(s, {-0.1f, kBrow}, {0.1f, kBrow + 0.28f}, kDarker);
         Brim(s, kBrow - 0.015f, 0.17f, 0.025f, kDarker);
         AddRect(s, {-0.1f, kBrow + 0.02f}, {0.1f, kBrow + 0.055f}, kRed);
     }},
    {"pirate", [](Sprite& s) {
         AddPolygon(s, {{-0.24f, kBrow + 0.02f}, {0.24f, kBrow + 0.02f}, {0.14f, kBrow + 0.12f}, {0.0f, kBrow + 0.2f},
                        {-0.14f, kBrow + 0.12f}},
                    kDarker);
         AddCircle(s, {0.02f, kBrow + 0.1f}, 0.03f, kWhite, 12);
         AddRect(s, {0.005f, kBrow + 0.06f}, {0.035f, kBrow + 0.075f}, kWhite);
     }},
    {"propeller", [](Sprite& s) {
         Dome(s, kBrow, 0.135f, 0.1f, kBlue);
         AddPolygon(s, {{0.0f, kBrow}, {0.05f, kBrow + 0.1f}, {-0.05f, kBrow + 0.1f}}, kRed);
         AddPolygon(s, {{0.04f, kBrow}, {0.13f, kBrow}, {0.1f, kBrow + 0.06f}}, kGold);
         Brim(s, kBrow - 0.01f, 0.05f, 0.02f, kBlue);
         AddPolygon(s, {{0.13f, kBrow}, {0.22f, kBrow - 0.005f}, {0.22f, kBrow + 0.01f}, {0.13f, kBrow + 0.02f}}, kBlue);
         AddRect(s, {-0.005f, kBrow + 0.1f}, {0.005f, kBrow + 0.15f}, kIron);
         Ellipse(s, {0.0f, kBrow + 0.15f}, 0.12f, 0.015f, kRed, 12);
     }},
    {"hennin", [](Sprite& s) {
         AddPolygon(s, {{-0.1f, kBrow}, {0.1f, kBrow}, {-0.28f, kBrow + 0.42f}}, Color{0.85f, 0.45f, 0.65f, 1});
         // The veil is translucent, at 0.55 alpha, so it must follow the cone for the cone's tip
         // to show through it.
         AddPolygon(s, {{-0.26f, kBrow + 0.4f}, {-0.3f, kBrow + 0.42f}, {-0.42f, kBrow - 0.05f}, {-0.34f, kBrow - 0.1f}},
                    Color{1, 1, 1, 0.55f});
         AddRect(s, {-0.1f, kBrow}, {0.1f, kBrow + 0.025f}, kGold);
     }},
    {"wizard", [](Sprite& s) {
         AddPolygon(s, {{-0.13f, kBrow}, {0.13f, kBrow}, {0.02f, kBrow + 0.22f}, {-0.12f, kBrow + 0.32f}, {-0.06f, kBrow + 0.2f}},
                    kBlue);
         Brim(s, kBrow - 0.015f, 0.22f, 0.03f, kBlue);
         AddPolygon(s, {{0.02f, kBrow + 0.08f}, {0.035f, kBrow + 0.11f}, {0.05f, kBrow + 0.08f}, {0.035f, kBrow + 0.05f}},
                    kGold);
     }},
    {"santa", [](Sprite& s) {
         AddPolygon(s, {{-0.13f, kBrow}, {0.13f, kBrow}, {0.05f, kBrow + 0.15f}, {-0.15f, kBrow + 0.2f}, {-0.24f, kBrow + 0.06f},
                        {-0.1f, kBrow + 0.13f}},
                    kRed);
         AddRect(s, {-0.145f, kBrow - 0.02f}, {0.145f, kBrow + 0.03f}, kWhite);
         AddCircle(s, {-0.24f, kBrow + 0.05f}, 0.035f, kWhite, 12);
     }},
    {"mohawk", [](Sprite& s) {
         AddPolygon(s, {{-0.12f, -0.02f}, {0.1f, -0.02f}, {0.12f, 0.08f}, {0.06f, 0.07f}, {0.05f, 0.16f}, {-0.01f, 0.1f},
                        {-0.04f, 0.18f}, {-0.08f, 0.09f}, {-0.14f, 0.12f}},
                    kRed);
     }},
    {"hornedhelm", [](Sprite& s) {
         AddPolygon(s, {{0.08f, kBrow + 0.04f}, {0.22f, kBrow + 0.08f}, {0.3f, kBrow + 0.2f}, {0.2f, kBrow + 0.14f},
                        {0.06f, kBrow + 0.1f}},
                    kWhite);
         AddPolygon(s, {{-0.08f, kBrow + 0.04f}, {-0.06f, kBrow + 0.1f}, {-0.2f, kBrow + 0.16f}, {-0.28f, kBrow + 0.26f},
                        {-0.22f, kBrow + 0.1f}},
                    kWhite);
         // This dome starts at y = -0.18 instead of the brow and rises to 0.07, so the shell
         // covers the face as well. The horns come before it to have their roots hidden, the slit
         // after it to remain visible.
         Dome(s, kBrow - 0.14f, 0.15f, 0.25f, kDark);
         AddRect(s, {0.05f, kBrow - 0.06f}, {0.15f, kBrow - 0.04f}, kRed);  // the eye slit
     }},
    {"sparrow", [](Sprite& s) {
         AddRect(s, {-0.135f, kBrow - 0.02f}, {0.135f, kBrow + 0.01f}, kRed);
         AddPolygon(s, {{-0.13f, kBrow - 0.01f}, {-0.22f, kBrow - 0.12f}, {-0.19f, kBrow - 0.13f}, {-0.12f, kBrow - 0.02f}},
                    kRed);
         AddPolygon(s, {{-0.22f, kBrow + 0.03f}, {-0.12f, kBrow + 0.01f}, {0.12f, kBrow + 0.01f}, {0.24f, kBrow + 0.05f},
                        {0.12f, kBrow + 0.1f}, {0.0f, kBrow + 0.16f}, {-0.14f, kBrow + 0.12f}},
                    kBrown);
     }},
    {"bunnyears", [](Sprite& s) {
         AddRect(s, {-0.13f, kBrow + 0.02f}, {0.13f, kBrow + 0.04f}, kDarker);
         for (float x : {-0.06f, 0.05f}) {
             // The ears span y = 0 to 0.3, starting at the band's top edge. The pink ellipse
             // shares their centre, so its smaller radii leave a white margin all round.
             Ellipse(s, {x, kBrow + 0.19f}, 0.04f, 0.15f, kWhite, 18);
             Ellipse(s, {x, kBrow + 0.19f}, 0.018f, 0.11f, Color{0.95f, 0.6f, 0.7f, 1}, 14);
         }
     }},
    {"maskofthedead", [](Sprite& s) {
         AddPolygon(s, {{0.02f, 0.02f}, {0.13f, 0.0f}, {0.17f, -0.1f}, {0.15f, -0.2f}, {0.1f, -0.27f}, {0.03f, -0.26f}},
                    kWhite);
         AddCircle(s, {0.1f, -0.08f}, 0.03f, kDarker, 12);
         AddPolygon(s, {{0.14f, -0.13f}, {0.16f, -0.16f}, {0.13f, -0.16f}}, kDarker);
         // Four teeth, 0.012 wide and 0.022 apart from start to start, leave gaps of 0.01 between
         // them.
         for (int i = 0; i < 4; ++i)
             AddRect(s, {0.06f + 0.022f * static_cast<float>(i), -0.23f}, {0.072f + 0.022f * static_cast<float>(i), -0.2f},
                     kDarker);
         for (float x : {0.03f, 0.07f, 0.11f}) AddCircle(s, {x, 0.02f}, 0.02f, kRed, 10);  // marigolds
     }},
    {"emperor", [](Sprite& s) {
         AddRect(s, {-0.1f, kBrow}, {0.1f, kBrow + 0.08f}, kDarker);
         AddPolygon(s, {{-0.24f, kBrow + 0.08f}, {0.24f, kBrow + 0.1f}, {0.24f, kBrow + 0.13f}, {-0.24f, kBrow + 0.11f}},
                    kDarker);
         for (float x : {-0.22f, -0.19f, 0.19f, 0.22f}) {
             AddRect(s, {x - 0.004f, kBrow - 0.06f}, {x + 0.004f, kBrow + 0.09f}, kGold);
             AddCircle(s, {x, kBrow - 0.06f}, 0.01f, kRed, 8);
         }
         AddRect(s, {-0.1f, kBrow + 0.02f}, {0.1f, kBrow + 0.035f}, kGold);
     }},
    {"halo", [](Sprite& s) {
         // Placed from kTop so that it floats clear of the head; its lowest point is y = 0.085.
         // The pale inner ellipse is opaque, so the middle is a bright disc, not a hole.
         Ellipse(s, {0, kTop + 0.09f}, 0.13f, 0.035f, kGold, 28);
         Ellipse(s, {0, kTop + 0.092f}, 0.1f, 0.018f, Color{1, 0.97f, 0.75f, 1}, 28);
     }},
    {"theking", [](Sprite& s) {
         // The notches between the points go down to y = 0.04, above the highest jewel edge at
         // 0.022, so the jewels stay on the metal.
         AddPolygon(s, {{-0.12f, kBrow}, {0.12f, kBrow}, {0.14f, kBrow + 0.16f}, {0.07f, kBrow + 0.08f}, {0.0f, kBrow + 0.18f},
                        {-0.07f, kBrow + 0.08f}, {-0.14f, kBrow + 0.16f}},
                    kGold);
         AddCircle(s, {0, kBrow + 0.04f}, 0.022f, kRed, 10);
         AddCircle(s, {-0.07f, kBrow + 0.035f}, 0.016f, kBlue, 8);
         AddCircle(s, {0.07f, kBrow + 0.035f}, 0.016f, kAccentGreen, 8);
     }},
};

}  // namespace

// A new Sprite for each hat keeps the shapes of one out of the next. It is moved from at the end
// of the loop body and must not be used after that.
void AddHatSprites(SpriteRegistry& registry) {
    for (const auto& hat : kHats) {
        Sprite s;
        hat.draw(s);
        // Wrapping the id in std::string makes the + a concatenation; two bare character pointers
        // cannot be added. Unlike the weapons, hats pass no base or tip along.
        registry.Register("Items/Hats/" + std::string(hat.id), Finish(std::move(s)));
    }
}

}  // namespace rt::art
