/*
 * Checks how a canvas turns anchored elements into screen quads: its scale, the placement of
 * elements, the alpha of nested groups, and the drawing and hit test after the hierarchy changes.
 * The first test calls the scale function alone; the others build a small tree under one canvas in
 * a fresh world, and mostly draw it into a list and read the vertices back. An image without a
 * sprite comes out as one quad of four vertices, so vertex counts tell how many elements were
 * drawn. Positions on the canvas count y upwards, while the draw list counts it downwards.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/gfx/DrawList.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace rt {

namespace {

TEST(CanvasTest, ScalesFromTheReferenceByWidthOrHeight) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // At match 0 the width ratio alone gives the scale, at 1 the height ratio, and at 0.5 their
    // geometric mean. For 1024x768 the ratios are about 0.533 and 0.711, and the mean is
    // sqrt(0.533 * 0.711), about 0.616. A screen of the reference's own aspect has equal ratios,
    // so there the match makes no difference.
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1},   {{1280, 720}, 0.f, 2.f / 3},  {{1280, 720}, 1.f, 2.f / 3},
        {{3840, 2160}, 0.5f, 2},   {{1024, 768}, 0.f, 1024.f / 1920}, {{1024, 768}, 1.f, 768.f / 1080},
        {{1024, 768}, 0.5f, std::sqrt(1024.f / 1920 * 768.f / 1080)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1920, 1080}, c.match), c.scale, 1e-5f);
    }
}

class CanvasFixture : public ::testing::Test {
protected:
    // The anchor serves as the pivot too: an element anchored at {1, 1} hangs from its own
    // top-right corner, and `position` moves that corner away from the parent's. The world owns
    // the object; the reference holds until the object is destroyed.
    GameObject& Element(const char* name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 position = {}) {
        GameObject& o = world.CreateObject(name, &parent);
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchor(anchor, size);
        rt.SetAnchoredPosition(position);
        return o;
    }
    // The world must stay declared ahead of the two references, because members are initialised in
    // order and both references come out of it.
    World world;
    GameObject& root = world.CreateObject("canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
};

TEST_F(CanvasFixture, AnchorsPlaceElementsAtBothAspects) {
    canvas.matchWidthOrHeight = 1;  // height decides: 1080 units tall at any aspect
    GameObject& corner = Element("corner", root.transform, {1, 1}, {200, 100}, {-10, -20});
    corner.AddComponent<UiImage>();
    // Both screens are 1080 high, so the scale is 1 at each and only the right edge moves. On the
    // 1440 wide screen the box must span x from 1230 to 1430.
    for (Vec2 screen : {Vec2{1920, 1080}, Vec2{1440, 1080}}) {
        SCOPED_TRACE(screen.x);
        DrawList list;
        canvas.DrawScreen(list, screen);
        ASSERT_EQ(list.vertices.size(), 4u);
        // Top-right anchor and pivot: the box ends 10 units left of the corner and 20 below it.
        float maxX = 0, minY = 1e9f, minX = 1e9f;
        for (const auto& v : list.vertices) {
            maxX = std::max(maxX, v.position.x);
            minX = std::min(minX, v.position.x);
            minY = std::min(minY, v.position.y);
        }
        EXPECT_NEAR(maxX, screen.x - 10, 1e-3f);
        EXPECT_NEAR(minX, screen.x - 210, 1e-3f);
        EXPECT_NEAR(minY, 20, 1e-3f);  // the draw list is y down
    }
}

TEST_F(CanvasFixture, StretchedChildFillsAndScalesAtFourThree) {
    GameObject& panel = Element("panel", root.transform, {0.5f, 0.5f}, {0, 0});
    panel.GetComponent<RectTransform>()->Stretch();
    panel.AddComponent<UiImage>();
    // With the width deciding, the scale is 1024 / 1920, and the 768 pixels of height make 1440
    // canvas units, more than the reference's 1080. The panel reaches the top and bottom edges
    // only if it stretches over the canvas's real size and not over the reference.
    canvas.matchWidthOrHeight = 0;
    DrawList list;
    canvas.DrawScreen(list, {1024, 768});
    ASSERT_EQ(list.vertices.size(), 4u);
    for (const auto& v : list.vertices) {
        // The panel has no inner vertices, so both coordinates of a vertex must lie on a screen
        // edge: x at 0 or 1024, y at 0 or 768.
        EXPECT_TRUE(std::fabs(v.position.x) < 1e-3f || std::fabs(v.position.x - 1024) < 1e-3f);
        EXPECT_TRUE(std::fabs(v.position.y) < 1e-3f || std::fabs(v.position.y - 768) < 1e-3f);
    }
}

TEST_F(CanvasFixture, GroupAlphaMultipliesThroughChildren) {
    // This group sits on the canvas's own object, so the product has to start at the root and not
    // at the canvas's first child.
    auto& outerGroup = root.AddComponent<CanvasGroup>();
    outerGroup.alpha = 0.5f;
    GameObject& panel = Element("panel", root.transform, {0.5f, 0.5f}, {100, 100});
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& image = Element("image", panel.transform, {0.5f, 0.5f}, {10, 10});
    image.AddComponent<UiImage>().color = {1, 0, 0, 0.8f};
    GameObject& hidden = Element("hidden", panel.transform, {0.5f, 0.5f}, {10, 10});
    hidden.AddComponent<UiImage>();
    hidden.SetActive(false);

    DrawList list;
    canvas.DrawScreen(list, {1920, 1080});
    ASSERT_EQ(list.vertices.size(), 4u);  // the inactive sibling draws nothing
    for (const auto& v : list.vertices) {
        // Two groups at 0.5 and the image's own 0.8 give 0.2. Only alpha is multiplied; red stays
        // at 1.
        EXPECT_NEAR(v.color.a, 0.5f * 0.5f * 0.8f, 1e-6f);
        EXPECT_EQ(v.color.r, 1);
    }
    // At zero alpha the elements must add no vertices at all, not transparent quads. The list is
    // cleared first so that the count covers the second drawing alone.
    outerGroup.alpha = 0;
    list.Clear();
    canvas.DrawScreen(list, {1920, 1080});
    EXPECT_TRUE(list.vertices.empty());
}

TEST_F(CanvasFixture, ScaleAndScreenPositionFollowTheTransform) {
    GameObject& box = Element("box", root.transform, {0, 0}, {100, 100}, {300, 200});
    auto& rt = *box.GetComponent<RectTransform>();
    EXPECT_EQ(rt.ScreenPosition(), (Vec2{300, 200}));  // no render or input system: the reference screen
    // The anchor is the canvas's bottom-left corner and the scale is 1, so the screen position and
    // the anchored position are the same numbers here.
    rt.SetScreenPosition({960, 540});
    EXPECT_NEAR(rt.AnchoredPosition().x, 960, 1e-3f);
    EXPECT_NEAR(rt.AnchoredPosition().y, 540, 1e-3f);
    box.transform.localScale = {2, 2, 1};
    // The layout is taken after the scale is set, as it has to include it. Growing from the pivot,
    // the 100 unit box reaches 200 pixels right of it and 200 above, since this mapping counts y
    // upwards.
    UiLayout layout = rt.Layout();
    Vec2 corner = layout.toScreen.Apply(layout.rect.Max());
    EXPECT_NEAR(corner.x, 960 + 200, 1e-3f);  // the pivot is the bottom-left corner
    EXPECT_NEAR(corner.y, 540 + 200, 1e-3f);
}

// The canvas keeps its element list between frames: every change to the hierarchy under it
// must show in the next frame's drawing and hit test.
TEST_F(CanvasFixture, DrawingFollowsHierarchyChangesMadeAfterAFrame) {
    // An object outside the canvas, to which a child is later moved so that it leaves the drawing
    // while still alive and active.
    GameObject& elsewhere = world.CreateObject("elsewhere");
    GameObject& panel = Element("panel", root.transform, {0.5f, 0.5f}, {400, 400});
    GameObject& low = Element("low", panel.transform, {0.5f, 0.5f}, {100, 100});
    low.AddComponent<UiImage>();
    GameObject& high = Element("high", panel.transform, {0.5f, 0.5f}, {100, 100});
    high.AddComponent<UiImage>();
    struct Case {
        const char* change;
        std::function<void()> apply;
        size_t quads;
        // A pointer to a pointer, because the table is built before `added` has an object. It is
        // read only after the row's change has run, when `added` has been filled in.
        GameObject* const* top;  // what a press at the centre catches; null for nothing
    };
    GameObject* added = nullptr;
    GameObject* const none = nullptr;
    GameObject* const lowest = &low;
    GameObject* const highest = &high;
    // The rows build on each other and must keep their order: `quads` counts what is left after
    // all the changes so far. Two images at the start become 3 with the panel's own, 2 while the
    // top one is off, 3 again, 4 with the new child, and so on. The panel's image covers the
    // centre as well, but a parent lies beneath its children, so `high` still catches the press.
    const Case cases[] = {
        {"image added to the panel", [&] { panel.AddComponent<UiImage>(); }, 3, &highest},
        {"top image deactivated", [&] { high.SetActive(false); }, 2, &lowest},
        {"top image activated", [&] { high.SetActive(true); }, 3, &highest},
        {"new child on top",
         [&] {
             added = &Element("added", panel.transform, {0.5f, 0.5f}, {10, 10});
             added->AddComponent<UiImage>();
         },
         4, &added},
        {"child moved off the canvas", [&] { added->transform.SetParent(&elsewhere.transform); }, 3, &highest},
        {"branch deactivated", [&] { panel.SetActive(false); }, 0, &none},
        {"branch activated", [&] { panel.SetActive(true); }, 3, &highest},
        {"top image destroyed", [&] { world.Destroy(high); world.Step(1.0 / 60); }, 2, &lowest},
    };
    DrawList list;
    // Drawn once before any change, so that the canvas already holds an element list which the
    // first row can make out of date.
    canvas.DrawScreen(list, {1920, 1080});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        list.Clear();
        canvas.DrawScreen(list, {1920, 1080});
        EXPECT_EQ(list.vertices.size(), 4 * c.quads);
        UiHit hit;
        // The elements are all centred on the canvas, so they overlap at this point and the hit
        // tells which one is on top. The hit's fields are read only when the ray caught something.
        bool caught = canvas.Raycast({960, 540}, hit);
        const GameObject* top = *c.top;
        EXPECT_EQ(caught, top != nullptr);
        if (caught && top) {
            EXPECT_EQ(&hit.graphic->gameObject(), top);
        }
    }
}

}  // namespace

}  // namespace rt
