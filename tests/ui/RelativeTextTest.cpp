/*
 * Checks that a canvas element follows a world object on the screen, comparing both in screen
 * coordinates. The fixture holds a scene with a camera, a canvas and a target; Follower adds an
 * element with the chosen way of following, and each scene.Frame() moves it once. The expected
 * positions are worked out from the camera's projection of the target.
 */
#include "ui/RelativeText.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/gfx/GfxTestScene.h"

namespace rt {
namespace {

class RelativeTextTest : public ::testing::Test {
protected:
    // The element is only configured here; it reaches its place in the next frame.
    RelativeText& Follower(Vec3 offset, float followSpeed, bool onlyY, bool fullChase) {
        GameObject& o = scene.world.CreateObject("bubble", &canvas.transform);
        o.AddComponent<RectTransform>().SetAnchor({0.5f, 0.5f}, {200, 80});
        auto& follow = o.AddComponent<RelativeText>();
        follow.target = &target;
        follow.offset = offset;
        follow.followSpeed = followSpeed;
        follow.onlyY = onlyY;
        follow.fullChase = fullChase;
        return follow;
    }
    Vec2 OnScreen(const RelativeText& f) const { return f.gameObject().GetComponent<RectTransform>()->ScreenPosition(); }
    Vec2 TargetOnScreen() const { return scene.camera->WorldToScreenPoint(target.transform.Position()).xy(); }

    GfxTestScene scene;
    // Members are initialised in the order they are declared, so scene must stand above canvas and
    // target, which are created in its world.
    GameObject& canvas = [this]() -> GameObject& {
        GameObject& c = scene.world.CreateObject("canvas");
        c.AddComponent<Canvas>();
        return c;
    }();
    GameObject& target = scene.world.CreateObject("head");
};

TEST_F(RelativeTextTest, StartsOnTheTargetPlusOffsetThenFollowsEachWay) {
    struct Case {
        const char* name;
        bool onlyY, fullChase;
    };
    const Case cases[] = {{"ease", false, false}, {"chase", false, true}, {"easeY", true, false}, {"chaseY", true, true}};
    const Vec3 offset{30, 120, 0};
    const float speed = 10;  // k = 0.02 s x 10 = 0.2 of the way each frame
    const float k = scene.world.clock.fixedDeltaTime * speed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the target elsewhere, so each one starts by putting it back.
        target.transform.localPosition = {1, 1, 0};
        RelativeText& f = Follower(offset, speed, c.onlyY, c.fullChase);
        // The first frame jumps straight to the target plus offset on both axes, even for the
        // cases that later follow in y only.
        scene.Frame();
        const Vec2 start = TargetOnScreen() + offset.xy();
        EXPECT_NEAR(OnScreen(f).x, start.x, 0.01f);
        EXPECT_NEAR(OnScreen(f).y, start.y, 0.01f);

        target.transform.localPosition = {-2, 3, 0};
        scene.Frame();
        const Vec2 goal = TargetOnScreen() + offset.xy();
        // With k = 0.2, a start of 100 and a goal of 200 give 120 after one frame.
        const Vec2 eased = Vec2::Lerp(start, goal, k);
        // onlyY holds x where it started, while y always follows. fullChase reaches the goal
        // within the frame instead of easing towards it.
        const Vec2 expected{c.onlyY ? start.x : (c.fullChase ? goal.x : eased.x), c.fullChase ? goal.y : eased.y};
        EXPECT_NEAR(OnScreen(f).x, expected.x, 0.01f);
        EXPECT_NEAR(OnScreen(f).y, expected.y, 0.01f);
        scene.world.Destroy(f.gameObject());
        // This extra frame lets the destroyed element go before the next case adds its own.
        scene.Frame();
    }
}

TEST_F(RelativeTextTest, EasingConvergesOnAMovedTarget) {
    RelativeText& f = Follower({}, 10, false, false);
    scene.Frame();
    target.transform.localPosition = {2, -1, 0};
    // Each frame leaves 0.8 of the distance, and 0.8 to the power of 120 is about 2e-12, so what
    // remains is far below the tolerance.
    for (int i = 0; i < 120; ++i) scene.Frame();
    EXPECT_NEAR(OnScreen(f).x, TargetOnScreen().x, 0.05f);
    EXPECT_NEAR(OnScreen(f).y, TargetOnScreen().y, 0.05f);
}

TEST_F(RelativeTextTest, RemovesItselfOnceTheTargetIsGone) {
    RelativeText& f = Follower({}, 10, false, true);
    // A Ref turns false once its object is destroyed, whereas the plain reference f must not be
    // used after that.
    Ref<GameObject> bubble = &f.gameObject();
    scene.Frame();
    scene.world.Destroy(target);
    scene.Frame();  // the target goes at the end of this frame
    scene.Frame();  // the bubble notices and goes too
    EXPECT_FALSE(bubble);
}

}  // namespace
}  // namespace rt
