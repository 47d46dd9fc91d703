/*
 * Compares a canvas that lives through a long series of changes with new canvases brought to the
 * same state, to show that triangles kept between frames never go stale. The long-lived canvas is
 * drawn before and after each change; then a new one is built, given the same changes from the
 * start, and drawn once. Each drawing is flattened into a list of 32-bit words, and the two lists
 * must be equal. Both canvases live in one world and share its render and UI systems.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <memory>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/NullBackend.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace rt {

namespace {

// A canvas with a panel and, in it, one element of each kind.
struct Copy {
    // Shared by the long-lived canvas and the new ones. The world owns the objects, and the
    // pointers below only refer to them.
    World& world;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* imageObject = nullptr;
    UiImage* image = nullptr;
    RawImage* raw = nullptr;
    Text* label = nullptr;
    // Part of the state a change may alter, like the elements themselves; Draw reads it anew at
    // each call.
    Vec2 screen{1280, 720};

    explicit Copy(World& w) : world(w) {
        root = &world.CreateObject("canvas");
        canvas = &root->AddComponent<Canvas>();
        panel = &Element("panel", *root, {400, 300}, {100, 50});
        group = &panel->AddComponent<CanvasGroup>();
        imageObject = &Element("image", *panel, {120, 80}, {-60, 0});
        image = &imageObject->AddComponent<UiImage>();
        // Drawn with the same texture as the image, right after it.
        Element("badge", *panel, {20, 20}, {-60, 60}).AddComponent<UiImage>();
        raw = &Element("raw", *panel, {50, 50}, {60, -60}).AddComponent<RawImage>();
        // The "raw texture" row later sets 9, so the starting value has to be a different one for
        // that change to show.
        raw->texture = 7;
        label = &Element("label", *panel, {300, 120}, {0, 60}).AddComponent<Text>();
        label->text = "Score 120";
    }
    // Places the element by its centre, relative to the centre of its parent. The image at {-60,
    // 0} in a panel at {100, 50} therefore has its centre 40 units right of the canvas's centre
    // and 50 above it.
    GameObject& Element(const char* name, GameObject& parent, Vec2 size, Vec2 position) {
        GameObject& o = world.CreateObject(name, &parent.transform);
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchor({0.5f, 0.5f}, size);
        rt.SetAnchoredPosition(position);
        return o;
    }
    // Everything the draw list holds, bit for bit.
    std::vector<uint32_t> Draw() {
        // A new list for each call, so that the vertex and index offsets in its items start from
        // the same place in each drawing and can be compared.
        DrawList list;
        canvas->DrawScreen(list, screen);
        std::vector<uint32_t> out;
        for (const DrawItem& item : list.items) {
            out.insert(out.end(), {item.texture, item.firstVertex, item.vertexCount, item.firstIndex,
                                   item.indexCount, static_cast<uint32_t>(item.sortingOrder)});
        }
        for (const DrawVertex& v : list.vertices) {
            // The floats are compared as bits, which is stricter than ==: 0 and -0 count as
            // different. A kept triangle has to come from the same arithmetic as a new one, not
            // merely land close to it.
            for (float f : {v.position.x, v.position.y, v.position.z, v.color.r, v.color.g, v.color.b,
                            v.color.a, v.uv.x, v.uv.y})
                out.push_back(std::bit_cast<uint32_t>(f));
        }
        out.insert(out.end(), list.indices.begin(), list.indices.end());
        return out;
    }
};

// The outlines differ only in their third point, so swapping one sprite for the other keeps the
// number of outline points and changes positions and colour.
Sprite MakeSprite(Vec2 tip, Color color) {
    Sprite s;
    const Vec2 outline[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, tip, {-0.5f, 0.4f}};
    s.AddPolygon(outline, color);
    s.FitRectToShape();
    return s;
}

// An element keeps its triangles between frames: each change of what they are made from must
// show in the very next frame exactly as a first drawing of the same state shows it. The first
// drawing is a copy made afresh in the same world, so its labels find the same glyphs.
TEST(KeptTrianglesTest, KeptTrianglesFollowEveryChangeOfTheirInputs) {
    // Without a font the label rows need not change the drawing, but they still run and must still
    // match the new copy.
    const bool fonts = FontLibrary::Shared().Available();
    // The images keep pointers to these sprites, so both are declared ahead of the world and
    // outlive it.
    const Sprite arrow = MakeSprite({0.5f, 0.6f}, {0.2f, 0.6f, 1, 1});
    const Sprite other = MakeSprite({0.3f, 0.9f}, {1, 0.4f, 0.2f, 1});
    enum Shows { always, withFonts };
    struct Case {
        const char* change;
        std::function<void(Copy&)> apply;
        Shows shows = always;
    };
    // The rows add up: row k is checked on top of rows 0 to k - 1, so moving or removing one
    // changes the state the later ones start from. Some depend on the row before. The image goes
    // to x = -2000, outside the canvas, and then to -800, where it is visible again, so the second
    // row shows that an element left out of one frame returns in the next.
    const std::vector<Case> cases = {
        {"image colour",
         [](Copy& c) {
             c.image->color = {1, 0, 0, 1};
         }},
        {"button tint",
         [](Copy& c) {
             c.image->tint = {0.5f, 0.5f, 0.5f, 1};
         }},
        {"group alpha", [](Copy& c) { c.group->alpha = 0.5f; }},
        {"sprite set", [&](Copy& c) { c.image->sprite = &arrow; }},
        {"sprite swapped", [&](Copy& c) { c.image->sprite = &other; }},
        {"image size",
         [](Copy& c) {
             c.imageObject->GetComponent<RectTransform>()->sizeDelta = {200, 40};
         }},
        {"image moved", [](Copy& c) { c.imageObject->transform.localPosition.x += 33.25f; }},
        {"panel moved", [](Copy& c) { c.panel->transform.localPosition.y -= 17.5f; }},
        {"image off the screen", [](Copy& c) { c.imageObject->transform.localPosition.x = -2000; }},
        {"image back on the screen", [](Copy& c) { c.imageObject->transform.localPosition.x = -800; }},
        {"panel turned", [](Copy& c) { c.panel->transform.localEulerAngles.z = 30; }},
        {"panel scaled",
         [](Copy& c) {
             c.panel->transform.localScale = {1.5f, 0.75f, 1};
         }},
        {"anchors spread",
         [](Copy& c) {
             auto* rt = c.imageObject->GetComponent<RectTransform>();
             rt->anchorMin = {0, 0};
             rt->anchorMax = {1, 0.5f};
         }},
        {"pivot",
         [](Copy& c) {
             c.imageObject->GetComponent<RectTransform>()->pivot = {0, 1};
         }},
        {"raw texture", [](Copy& c) { c.raw->texture = 9; }},
        {"raw uv",
         [](Copy& c) {
             c.raw->uvRect = {{0.25f, 0}, {0.5f, 1}};
         }},
        {"text", [](Copy& c) { c.label->text = "Score 1250"; }, withFonts},
        {"rich text off",
         [](Copy& c) {
             // The tags are there for the next row as well: here they show as plain characters,
             // and turning rich text on must make them vanish although the string stays the same.
             c.label->text = "<color=#BCFF00FF>12</color> x";
             c.label->richText = false;
         },
         withFonts},
        {"rich text on", [](Copy& c) { c.label->richText = true; }, withFonts},
        {"font size", [](Copy& c) { c.label->fontSize = 48; }, withFonts},
        {"line spacing",
         [](Copy& c) {
             // The second line gives the spacing a distance between lines to act on.
             c.label->text = "a\nb";
             c.label->lineSpacing = 1.5f;
         },
         withFonts},
        {"alignment", [](Copy& c) { c.label->alignment = TextAlign::Right; }, withFonts},
        {"vertical alignment", [](Copy& c) { c.label->verticalAlignment = TextVerticalAlign::Bottom; },
         withFonts},
        // As the label's LateUpdate does before a frame is drawn.
        {"fit to content",
         [](Copy& c) {
             c.label->fitToContent = true;
             // Called by hand because this test never steps the world, so no LateUpdate runs.
             c.label->ApplyFit();
         },
         withFonts},
        {"label fades", [](Copy& c) { c.label->color.a = 0.25f; }, withFonts},
        {"screen size",
         [](Copy& c) {
             // Also prepares the next row. At 1280x720 the width and height ratios are both 2/3
             // and the match would change nothing; at 1024x768 they are about 0.533 and 0.711, so
             // switching to the height shows.
             c.screen = {1024, 768};
         }},
        {"canvas match", [](Copy& c) { c.canvas->matchWidthOrHeight = 1; }},
        {"image hidden", [](Copy& c) { c.imageObject->SetActive(false); }},
        {"image shown", [](Copy& c) { c.imageObject->SetActive(true); }},
        {"image switched off", [](Copy& c) { c.image->SetEnabled(false); }},
        {"image switched on", [](Copy& c) { c.image->SetEnabled(true); }},
    };
    World world;
    // Both systems are in place before the first canvas draws, since labels get their glyphs from
    // the UI system's atlas, which is made for the render system's backend.
    world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullBackend>(Vec2{1280, 720})));
    world.AddSystem(std::make_unique<UiSystem>());
    Copy kept(world);
    const std::vector<uint32_t> first = kept.Draw();
    EXPECT_EQ(kept.Draw(), first);  // an unchanged frame draws the same
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].change);
        // Leaves the canvas with triangles made just before the change, and gives the drawing that
        // the change must differ from.
        const std::vector<uint32_t> before = kept.Draw();
        cases[k].apply(kept);
        const std::vector<uint32_t> drawn = kept.Draw();
        Copy fresh(world);
        // Replays every change up to this one without drawing in between, so nothing kept from an
        // earlier state can reach the copy's first drawing.
        for (size_t j = 0; j <= k; ++j) cases[j].apply(fresh);
        // Only the word count is printed on a mismatch; the trace above names the change.
        EXPECT_TRUE(drawn == fresh.Draw()) << drawn.size() << " words kept";
        // Equality with the copy would also hold if a change had no effect on either canvas, so it
        // must be visible too.
        if (cases[k].shows == always || fonts) {
            EXPECT_FALSE(drawn == before);
        }
        // The used copy stays in the world but is switched off, so it takes no part in later
        // rounds.
        fresh.root->SetActive(false);
    }
}

}  // namespace

}  // namespace rt
