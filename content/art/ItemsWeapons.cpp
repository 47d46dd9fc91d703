/*
 * Draws ten variants of each of six weapon families and registers them by family prefix and
 * number. A builder takes the variant number, picks sizes and colours from a table, a switch or
 * conditional expressions, and composes the weapon in metres with the hand at the origin. Builders
 * end in Finished, which fits the sprite to its shapes and records where the striking line starts
 * and ends. That line is passed in separately from the drawing, so a change to a weapon's
 * proportions may have to be made in both. Later shapes cover earlier ones.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/ItemsArt.h"
#include "content/art/Shapes.h"

namespace rt::art {

namespace {

constexpr float kPi = 3.14159265f;

// Metals and trims.
constexpr Color kSteel{0.78f, 0.82f, 0.88f, 1};
constexpr Color kSteelDark{0.5f, 0.55f, 0.62f, 1};
constexpr Color kIron{0.36f, 0.38f, 0.42f, 1};
constexpr Color kBronze{0.72f, 0.5f, 0.26f, 1};
constexpr Color kGold{0.95f, 0.78f, 0.3f, 1};
constexpr Color kJade{0.36f, 0.78f, 0.55f, 1};
constexpr Color kFlame{1.0f, 0.42f, 0.12f, 1};
constexpr Color kBlood{0.75f, 0.1f, 0.12f, 1};
constexpr Color kObsidian{0.14f, 0.12f, 0.18f, 1};
constexpr Color kViolet{0.6f, 0.35f, 0.95f, 1};
constexpr Color kBolt{0.45f, 0.75f, 1.0f, 1};
constexpr Color kWood{0.45f, 0.3f, 0.18f, 1};
constexpr Color kLeather{0.3f, 0.2f, 0.13f, 1};
constexpr Color kCloth{0.86f, 0.82f, 0.72f, 1};
constexpr Color kHilt{0.1f, 0.1f, 0.12f, 1};

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

void Poly(Sprite& s, const std::vector<Vec2>& outline, Color color) { s.AddPolygon(outline, color); }

// A blade along +x from x0 to x1: `curve` bends it up (metres at the tip), `wave` ripples its
// edges, `tip` is the length of the point.
void Blade(Sprite& s, float x0, float x1, float halfWidth, Color color, float curve = 0, float wave = 0,
           float tip = 0.08f, float taper = 0.85f) {
    const int n = 16;
    std::vector<Vec2> top, bottom;
    // The body ends here and the point takes the rest. x1 - tip has to stay beyond x0, or the body
    // would run backwards.
    const float bodyEnd = x1 - tip;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        const float x = x0 + (bodyEnd - x0) * t;
        // Squaring t keeps the blade nearly straight by the grip and bends it more towards the
        // tip, reaching the full curve at t = 1.
        const float mid = curve * t * t;
        // Taper is the share of the width left at t = 1, so a value above 1 flares the blade. The
        // sine makes three full ripples and is zero at both ends, leaving the joints unchanged.
        // For the scimitar (half width 0.04, curve 0.12, taper 1.25) at t = 0.5, x is 0.338, mid
        // 0.03 and w 0.045, so the edges lie at 0.075 and -0.015.
        const float w = halfWidth * (1 - (1 - taper) * t) * (1 + wave * std::sin(t * kPi * 6));
        top.push_back({x, mid + w});
        bottom.push_back({x, mid - w});
    }
    // The outline goes out along the bottom, over the point and back along the top, which keeps
    // its points in order. The factor 1.1 carries the bend on past the body, and callers that mark
    // a curved blade's tip repeat it.
    std::vector<Vec2> outline(bottom);
    outline.push_back({x1, curve * 1.1f});
    outline.insert(outline.end(), top.rbegin(), top.rend());
    Poly(s, outline, color);
    // The bright edge: a thin strip along the top.
    std::vector<Vec2> edge;
    for (const Vec2& p : top) edge.push_back(p);
    edge.push_back({x1, curve * 1.1f});
    // The way back is the same top line lowered by 30% of the base half width, so the strip
    // follows the curve and ripples and does not thin as the blade tapers.
    for (auto it = top.rbegin(); it != top.rend(); ++it) edge.push_back({it->x, it->y - halfWidth * 0.3f});
    Poly(s, edge, Color::Lerp(color, Color::White(), 0.45f));
}

// The side facing the blade is 20% shorter than the side facing the hand. The front face lies at x
// + thickness / 2, where the daggers and one-handed swords start their blades: 0.005 + 0.011 =
// 0.016 for a sword.
void Guard(Sprite& s, float x, float halfHeight, float thickness, Color color) {
    AddPolygon(s, {{x - thickness / 2, -halfHeight}, {x + thickness / 2, -halfHeight * 0.8f},
                   {x + thickness / 2, halfHeight * 0.8f}, {x - thickness / 2, halfHeight}},
               color);
}

// A wrapped grip from x0 to x1 with a pommel.
void Grip(Sprite& s, float x0, float x1, float halfWidth, Color color, Color pommel) {
    AddRect(s, {x0, -halfWidth}, {x1, halfWidth}, color);
    // The limit keeps the slanted bands from running far past x1. From -0.32 to 0 the loop draws
    // nine; the last starts at -0.02 and ends at 0.002, where the guard drawn afterwards covers
    // it.
    for (float x = x0 + 0.02f; x < x1 - 0.01f; x += 0.035f)
        AddPolygon(s, {{x, -halfWidth}, {x + 0.012f, -halfWidth}, {x + 0.022f, halfWidth}, {x + 0.01f, halfWidth}},
                   Shade(color, 1.6f));
    AddCircle(s, {x0, 0}, halfWidth * 1.5f, pommel, 12);
}

void Shaft(Sprite& s, float x0, float x1, float halfWidth, Color color) {
    AddGradientRect(s, {x0, -halfWidth}, {x1, halfWidth}, Shade(color, 0.75f), color);
}

void Tassel(Sprite& s, float x, Color color) {
    AddPolygon(s, {{x, 0.01f}, {x - 0.03f, -0.02f}, {x - 0.09f, -0.14f}, {x - 0.02f, -0.12f}, {x + 0.01f, -0.015f}},
               color);
}

// Marks the blade's base and tip in the border, as the equipment measures them.
std::shared_ptr<const Sprite> Finished(Sprite s, Vec2 base, Vec2 tip) {
    // This has to come first, so that the conversion to pixels below uses the fitted rect and
    // pivot.
    s.FitRectToShape();
    const float ppu = s.pixelsPerUnit;
    const Vec2 b{base.x * ppu + s.pivot.x, base.y * ppu + s.pivot.y};
    const Vec2 t{tip.x * ppu + s.pivot.x, tip.y * ppu + s.pivot.y};
    // Four numbers carry two points: tip x, base y, the width less base x, and the height less tip
    // y. A reader has to undo both subtractions. With 100 pixels per unit, a pivot of (20, 15), a
    // rect of 110 by 30, base (0.03, 0) and tip (0.82, 0), b is (23, 15), t is (102, 15) and the
    // border is {102, 15, 87, 15}; base x comes back as 110 - 87 = 23.
    s.border = {t.x, b.y, s.rect.width - b.x, s.rect.height - t.y};
    return std::make_shared<const Sprite>(std::move(s));
}

// [Fists: worn across the fingers, striking towards -y]

std::shared_ptr<const Sprite> Fist(int v) {
    Sprite s;
    struct Look {
        Color color, trim;
        int spikes;
        bool claws;
    };
    static const Look kLooks[] = {{kCloth, kCloth, 0, false},   {kLeather, kBronze, 0, false},
                                  {kIron, kSteel, 0, false},    {kIron, kSteel, 4, false},
                                  {kIron, kSteel, 0, true},     {kBronze, kGold, 3, false},
                                  {kJade, kGold, 0, false},     {kBlood, kGold, 4, false},
                                  {Shade(kBolt, 0.5f), kBolt, 4, false}, {kGold, Color::White(), 3, false}};
    // The index wraps at ten but the tests on v do not: 10 would get the colours of 0 and still be
    // drawn as a knuckle bar. A negative v would read before the table. AddWeaponSprites passes 0
    // to 9.
    const Look& look = kLooks[v % 10];
    if (v == 0) {
        // Bare fists: a cloth wrap around the knuckles.
        AddRect(s, {-0.055f, -0.045f}, {0.055f, 0.03f}, look.color);
        AddRect(s, {-0.055f, -0.01f}, {0.055f, 0.0f}, Shade(look.color, 0.8f));
        // The line runs across the knuckles from side to side, not away from the hand as on a
        // blade.
        return Finished(std::move(s), {-0.05f, -0.045f}, {0.05f, -0.045f});
    }
    const float w = v >= 7 ? 0.075f : 0.065f;
    // The bar across the knuckles with four finger rings, and the palm grip behind it.
    AddPolygon(s, {{-w, -0.07f}, {w, -0.07f}, {w + 0.01f, -0.04f}, {w, -0.02f}, {-w, -0.02f}, {-w - 0.01f, -0.04f}},
               look.color);
    for (int i = 0; i < 4; ++i) {
        // Centres the rings on four equal parts of the bar: for w = 0.065 at about -0.049, -0.016,
        // 0.016 and 0.049.
        const float cx = -w + w * 0.25f + static_cast<float>(i) * w * 0.5f;
        AddCircle(s, {cx, -0.045f}, 0.012f, look.trim, 8);
    }
    AddPolygon(s, {{-w * 0.8f, -0.02f}, {w * 0.8f, -0.02f}, {w * 0.6f, 0.04f}, {-w * 0.6f, 0.04f}},
               Shade(look.color, 0.7f));
    for (int i = 0; i < look.spikes; ++i) {
        // Spreads the spikes from -0.75w to 0.75w: four line up with the rings, three take the
        // ends and the middle. The max prevents a division by zero for a single spike, which would
        // stand at -0.75w.
        const float cx = -w + w * 0.25f + static_cast<float>(i) * (2 * w * 0.75f) / std::max(look.spikes - 1, 1);
        AddPolygon(s, {{cx - 0.014f, -0.068f}, {cx + 0.014f, -0.068f}, {cx, -0.11f}}, look.trim);
    }
    if (look.claws) {
        for (int i = 0; i < 3; ++i) {
            const float cx = -0.04f + 0.04f * static_cast<float>(i);
            AddPolygon(s, {{cx - 0.012f, -0.07f}, {cx + 0.012f, -0.07f}, {cx + 0.02f, -0.2f}, {cx + 0.006f, -0.25f},
                           {cx - 0.004f, -0.2f}},
                       kSteel);
        }
        // Claws reach far beyond the bar, so here the line leads outwards along them instead of
        // across the knuckles.
        return Finished(std::move(s), {0, -0.07f}, {0.02f, -0.25f});
    }
    if (v == 8) AddPolygon(s, {{-0.02f, 0.03f}, {0.01f, -0.005f}, {-0.005f, -0.005f}, {0.02f, -0.04f},
                               {-0.02f, -0.01f}, {-0.005f, -0.01f}},
                           Color{1, 0.92f, 0.3f, 1});
    const float reach = look.spikes > 0 ? -0.11f : -0.07f;
    return Finished(std::move(s), {-w, reach}, {w, reach});
}

// [Daggers]

std::shared_ptr<const Sprite> Dagger(int v) {
    Sprite s;
    float length = 0.34f + 0.015f * static_cast<float>(v % 4);
    Color blade = kSteel, hilt = kHilt, trim = kBronze;
    float width = 0.028f, curve = 0, wave = 0;
    switch (v) {
        case 0: width = 0.036f; trim = kWood; break;                       // kitchen knife, wide
        case 1: break;                                                      // leaf dagger
        case 2: width = 0.012f; trim = kSteelDark; break;                   // sai: a rod with prongs
        case 3: width = 0.03f; hilt = kLeather; break;                      // kunai
        case 4: wave = 0.25f; trim = kGold; break;                          // kris
        case 5: blade = kObsidian; curve = 0.06f; trim = kViolet; break;    // shadow fangs
        case 6: blade = kJade; wave = 0.3f; trim = kGold; break;            // serpent
        case 7: curve = 0.1f; trim = Color::White(); break;                 // moon knife
        case 8: blade = Color::Lerp(kSteel, kJade, 0.4f); width = 0.018f; break;  // viper sting
        default: blade = kObsidian; trim = kViolet; width = 0.032f; break;  // obsidian
    }
    if (v == 3) {
        // The kunai: a ring pommel, a wrapped grip and a leaf blade.
        AddCircle(s, {-0.12f, 0}, 0.025f, kIron, 14);
        AddCircle(s, {-0.12f, 0}, 0.013f, kHilt, 10);
        AddRect(s, {-0.1f, -0.013f}, {0, 0.013f}, hilt);
        AddPolygon(s, {{0, -0.01f}, {0.06f, -0.038f}, {length, 0}, {0.06f, 0.038f}, {0, 0.01f}}, kIron);
        AddPolygon(s, {{0.02f, 0}, {0.06f, 0.03f}, {length - 0.02f, 0}}, kSteelDark);
        return Finished(std::move(s), {0.02f, 0}, {length, 0});
    }
    Grip(s, -0.1f, 0.0f, 0.016f, hilt, trim);
    Guard(s, 0.005f, v == 2 ? 0.02f : 0.045f, 0.018f, trim);
    // The blade starts at the guard's front face, 0.005 + 0.009. The short tip of 0.03 leaves the
    // kitchen knife blunt.
    Blade(s, 0.014f, length, width, blade, curve, wave, v == 0 ? 0.03f : 0.07f);
    if (v == 2) {
        // The sai's two side prongs curve forwards from the guard.
        AddPolygon(s, {{0.0f, 0.01f}, {0.03f, 0.07f}, {0.11f, 0.09f}, {0.04f, 0.05f}, {0.02f, 0.01f}}, kSteelDark);
        AddPolygon(s, {{0.0f, -0.01f}, {0.02f, -0.01f}, {0.04f, -0.05f}, {0.11f, -0.09f}, {0.03f, -0.07f}},
                   kSteelDark);
    }
    // Has to match the point Blade drew: the moon knife, with curve 0.1, ends at y = 0.11.
    return Finished(std::move(s), {0.02f, 0}, {length, curve * 1.1f});
}

// [One-handed swords]

std::shared_ptr<const Sprite> Sword1h(int v) {
    Sprite s;
    struct Look {
        float length, width, curve, wave, tip;
        Color blade, hilt, guard;
        float guardSize;
    };
    static const Look kLooks[] = {
        {0.72f, 0.035f, 0, 0, 0.05f, kWood, kLeather, Shade(kWood, 0.7f), 0.05f},           // training sword
        {0.82f, 0.028f, 0, 0, 0.08f, kSteel, kHilt, kBronze, 0.06f},                        // jian
        {0.78f, 0.04f, 0.12f, 0, 0.12f, kSteel, kHilt, kGold, 0.05f},                       // scimitar
        {0.72f, 0.042f, 0.07f, 0, 0.1f, kSteel, kHilt, kIron, 0.07f},                       // cutlass
        {0.8f, 0.05f, 0, 0, 0.1f, kSteel, kLeather, kIron, 0.09f},                          // broadsword
        {0.95f, 0.012f, 0, 0, 0.12f, kSteel, kHilt, kGold, 0.05f},                          // rapier
        {0.76f, 0.048f, 0.08f, 0, 0.14f, kSteel, kBlood, kBronze, 0.05f},                   // dao
        {0.88f, 0.028f, 0.05f, 0, 0.06f, kSteel, kHilt, kIron, 0.045f},                     // katana
        {0.86f, 0.04f, 0, 0.18f, 0.1f, kFlame, kHilt, kGold, 0.07f},                        // flame blade
        {0.9f, 0.03f, 0, 0, 0.09f, kJade, kGold, kGold, 0.08f},                             // emperor jian
    };
    const Look& l = kLooks[v % 10];
    Grip(s, -0.17f, 0.0f, 0.02f, l.hilt, l.guard);
    if (v == 7)
        AddCircle(s, {0.005f, 0}, l.guardSize, l.guard, 18);  // round tsuba
    else
        Guard(s, 0.005f, l.guardSize, 0.022f, l.guard);
    if (v == 5) {  // the rapier's cup
        AddPolygon(s, {{0.0f, -0.05f}, {0.04f, -0.035f}, {0.05f, 0}, {0.04f, 0.035f}, {0.0f, 0.05f}}, l.guard);
    }
    // The scimitar's taper of 1.25 makes it widest where the point begins; the other swords narrow
    // to 85% there.
    Blade(s, 0.016f, l.length, l.width, l.blade, l.curve, l.wave, l.tip, v == 2 ? 1.25f : 0.85f);
    if (v == 1 || v == 9) Tassel(s, -0.17f, v == 1 ? kBlood : kGold);
    return Finished(std::move(s), {0.03f, 0}, {l.length, l.curve * 1.1f});
}

// [Two-handed swords: a long grip behind the hand]

std::shared_ptr<const Sprite> Sword2h(int v) {
    Sprite s;
    struct Look {
        float length, width, curve, wave;
        Color blade, hilt, guard;
        float guardSize;
    };
    static const Look kLooks[] = {
        {1.1f, 0.045f, 0, 0, kWood, kLeather, Shade(kWood, 0.7f), 0.08f},       // wooden longsword
        {1.2f, 0.05f, 0, 0, kSteel, kLeather, kIron, 0.14f},                    // claymore
        {1.3f, 0.045f, 0, 0, kSteel, kBlood, kIron, 0.16f},                     // zweihander
        {1.3f, 0.03f, 0.08f, 0, kSteel, kHilt, kGold, 0.05f},                   // nodachi
        {1.25f, 0.045f, 0, 0.16f, kSteel, kHilt, kBronze, 0.13f},               // flamberge
        {1.05f, 0.09f, 0, 0, kSteelDark, kHilt, kIron, 0.1f},                   // executioner
        {1.35f, 0.075f, 0, 0, kIron, kLeather, kBlood, 0.16f},                  // dragon slayer
        {1.25f, 0.045f, 0, 0.08f, kBolt, kHilt, kSteel, 0.12f},                 // storm blade
        {1.3f, 0.05f, 0, 0, kGold, kHilt, kGold, 0.15f},                        // oathkeeper
        {1.3f, 0.055f, 0.04f, 0.1f, kObsidian, kHilt, kViolet, 0.13f},          // shadow reaver
    };
    const Look& l = kLooks[v % 10];
    Grip(s, -0.32f, 0.0f, 0.022f, l.hilt, l.guard);
    Guard(s, 0.008f, l.guardSize, 0.03f, l.guard);
    if (v == 2) AddPolygon(s, {{0.05f, -0.07f}, {0.09f, -0.05f}, {0.09f, 0.05f}, {0.05f, 0.07f}}, l.guard);  // parry hooks
    // The executioner's taper of 1.1 and tip of 0.02 take a blade 0.18 wide at the guard to 0.198
    // and end it almost square. The blade starts at 0.02, just behind the guard's front face at
    // 0.023, so no gap shows between them.
    Blade(s, 0.02f, l.length, l.width, l.blade, l.curve, l.wave, v == 5 ? 0.02f : 0.14f, v == 5 ? 1.1f : 0.8f);
    if (v == 6) AddPolygon(s, {{0.06f, 0.0f}, {0.5f, 0.015f}, {0.5f, -0.015f}}, Shade(l.blade, 0.6f));
    if (v == 9 || v == 7) AddPolygon(s, {{0.1f, 0}, {l.length - 0.2f, 0.006f}, {l.length - 0.2f, -0.006f}},
                                     v == 9 ? kViolet : Color::White());
    return Finished(std::move(s), {0.04f, 0}, {l.length, l.curve * 1.1f});
}

// [Spears: the hand near the butt, the head far ahead]

std::shared_ptr<const Sprite> Spear(int v) {
    Sprite s;
    const float butt = -0.45f;
    const float length = v == 8 ? 1.75f : 1.55f;
    const Color shaft = v == 0 ? Color{0.62f, 0.6f, 0.3f, 1} : v == 9 ? kGold : v == 5 ? kBlood : kWood;
    const Color head = v == 9 ? Color::White() : v == 6 ? kJade : v == 5 ? kGold : kSteel;
    // Measured back from the tip, so the longer spear gets more shaft and not a bigger head.
    // Variant 2 begins its broad blade at 1.13, variant 8 its head at 1.45 and the others at 1.25.
    const float headStart = length - (v == 2 ? 0.42f : 0.3f);
    Shaft(s, butt, headStart + 0.02f, 0.02f, shaft);
    AddRect(s, {butt - 0.03f, -0.024f}, {butt, 0.024f}, kIron);
    switch (v) {
        case 0:  // bamboo staff: nodes and a capped end
            Shaft(s, headStart, length, 0.02f, shaft);
            for (float x = butt + 0.25f; x < length; x += 0.3f) AddRect(s, {x, -0.024f}, {x + 0.015f, 0.024f}, Shade(shaft, 0.6f));
            AddRect(s, {length - 0.03f, -0.024f}, {length, 0.024f}, kIron);
            break;
        case 2:  // guan dao: a broad curved blade with a back spike
            AddPolygon(s, {{headStart, -0.02f}, {length - 0.05f, -0.03f}, {length, 0.06f}, {length - 0.08f, 0.1f},
                           {headStart + 0.1f, 0.08f}, {headStart, 0.03f}},
                       head);
            AddPolygon(s, {{headStart + 0.12f, -0.02f}, {headStart + 0.18f, -0.07f}, {headStart + 0.16f, -0.02f}},
                       head);
            break;
        case 3:  // trident
            AddRect(s, {headStart, -0.07f}, {headStart + 0.03f, 0.07f}, head);
            // Comparing y with 0 exactly works because the values come straight from these
            // literals. The middle prong reaches the full length, the outer two stop 0.05 short.
            for (float y : {-0.06f, 0.0f, 0.06f})
                AddPolygon(s, {{headStart + 0.02f, y - 0.01f}, {length - (y == 0 ? 0 : 0.05f), y},
                               {headStart + 0.02f, y + 0.01f}},
                           head);
            break;
        case 4:  // halberd: axe blade, spike and hook
            AddPolygon(s, {{headStart, 0.02f}, {headStart + 0.14f, 0.02f}, {headStart + 0.18f, 0.14f},
                           {headStart - 0.04f, 0.14f}},
                       head);
            AddPolygon(s, {{headStart, -0.01f}, {length, 0}, {headStart, 0.01f}}, head);
            AddPolygon(s, {{headStart + 0.04f, -0.02f}, {headStart + 0.1f, -0.09f}, {headStart + 0.1f, -0.02f}}, head);
            break;
        case 6:  // serpent spear: a wavy head
            Blade(s, headStart, length, 0.03f, head, 0, 0.35f, 0.06f);
            break;
        case 7:  // crescent glaive
            AddPolygon(s, {{headStart, -0.02f}, {length, -0.06f}, {length - 0.06f, 0.0f}, {length, 0.09f},
                           {headStart, 0.03f}},
                       head);
            break;
        default:  // leaf heads
            Blade(s, headStart, length, v == 8 ? 0.022f : 0.04f, head, 0, 0, 0.12f, 0.5f);
            break;
    }
    // The collar covers the joint of shaft and head. The staff has no separate head, and the
    // trident has its crossbar there.
    if (v != 0 && v != 3) AddRect(s, {headStart - 0.02f, -0.026f}, {headStart + 0.01f, 0.026f}, kGold);
    if (v == 5 || v == 1 || v == 9) Tassel(s, headStart - 0.02f, v == 1 ? kBlood : v == 5 ? kGold : kBlood);
    // The line starts on the shaft, 0.2 ahead of the hand, and stays on the axis even for heads
    // with a corner off to one side.
    return Finished(std::move(s), {0.2f, 0}, {length, 0});
}

// [Axes: the head at the far end, its edge towards -y]

std::shared_ptr<const Sprite> Axe(int v) {
    Sprite s;
    const float length = 0.7f + 0.02f * static_cast<float>(v % 5);
    const Color head = v == 9 ? kGold : v == 7 ? kBlood : v == 8 ? kSteelDark : kSteel;
    const Color handle = v == 8 || v == 7 ? kHilt : kWood;
    const float size = v < 3 ? 0.13f : v < 6 ? 0.18f : 0.22f;
    Shaft(s, -0.15f, length, 0.018f, handle);
    AddRect(s, {-0.12f, -0.021f}, {-0.02f, 0.021f}, kLeather);
    const float hx = length - 0.08f;
    // side is -1 for the striking side and 1 for the back. e carries that sign into y, so one list
    // of points serves both blades.
    auto bit = [&](float side) {
        // One blade: narrow at the eye, flaring to a curved edge.
        const float e = side * size;
        std::vector<Vec2> out{{hx - 0.035f, 0}, {hx - 0.03f, e * 0.45f}, {hx - 0.09f, e * 0.95f}, {hx - 0.05f, e * 1.05f},
                              {hx + 0.02f, e * 1.08f}, {hx + 0.09f, e * 1.02f}, {hx + 0.12f, e * 0.92f},
                              {hx + 0.04f, e * 0.45f}, {hx + 0.04f, 0}};
        // Mirroring turns round the direction in which the points circle the shape; reversing the
        // list restores it.
        if (side > 0) std::reverse(out.begin(), out.end());
        Poly(s, out, head);
        AddPolygon(s, {{hx - 0.07f, e * 0.95f}, {hx - 0.05f, e * 1.05f}, {hx + 0.02f, e * 1.08f}, {hx + 0.09f, e * 1.02f},
                       {hx + 0.1f, e * 0.93f}, {hx + 0.02f, e * 0.98f}},
                   Color::Lerp(head, Color::White(), 0.45f));
    };
    bit(-1);
    // Variants 4, 8 and 9 are double-headed, while 3, 5 and 6 get a back spike and the rest a bare
    // back.
    if (v == 4 || v == 9 || v == 8) bit(1);
    else if (v == 3 || v == 5 || v == 6) AddPolygon(s, {{hx - 0.02f, 0}, {hx + 0.01f, 0.12f}, {hx + 0.03f, 0}}, head);
    AddRect(s, {hx - 0.045f, -0.03f}, {hx + 0.05f, 0.03f}, Shade(head, 0.6f));
    if (v == 8) AddCircle(s, {hx, 0.0f}, 0.025f, Color::White(), 10);
    if (v >= 5) AddPolygon(s, {{length - 0.03f, -0.012f}, {length + 0.08f, 0}, {length - 0.03f, 0.012f}}, head);
    // The tip is the lowest point of the striking edge, at 1.08 times size. Variant 0 has length
    // 0.7, hx 0.62 and size 0.13, which gives (0.64, -0.14). On double-headed axes the blade on
    // the +y side is not marked.
    return Finished(std::move(s), {0.25f, 0}, {hx + 0.02f, -size * 1.08f});
}

}  // namespace

void AddWeaponSprites(SpriteRegistry& registry) {
    struct Family {
        const char* prefix;
        std::shared_ptr<const Sprite> (*make)(int);
    };
    static const Family kFamilies[] = {{"fist", Fist},       {"dagger", Dagger}, {"sword1h", Sword1h},
                                       {"sword2h", Sword2h}, {"spear", Spear},   {"axe", Axe}};
    // Makes 60 sprites, with ids such as axe0 or spear9. Raising the limit of ten takes more than
    // this loop: the look tables would wrap, while tests on v would fall through to their default
    // branches.
    for (const Family& f : kFamilies)
        for (int v = 0; v < 10; ++v)
            registry.Register("Items/Weapons/" + std::string(f.prefix) + std::to_string(v), f.make(v));
}

}  // namespace rt::art
