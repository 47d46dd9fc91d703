/*
 * Checks the camera's mapping between world and screen, the projection it hands to drawing, the
 * quick visibility test for quads, and the choice of main camera. Expected values are worked out
 * by hand where they are simple; elsewhere two ways to the same answer are compared, such as there
 * and back again, a used camera against a fresh one, or the quad test against the general one.
 * Each case works on a GfxTestScene, whose backend sets the screen size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/gfx/Camera.h"
#include "tests/engine/gfx/GfxTestScene.h"

namespace rt {

namespace {

// fovOrSize is the vertical field of view in degrees for a perspective pose, and half the view's
// height in world units for an orthographic one.
struct Pose {
    const char* name;
    Vec3 position;
    Vec3 euler;
    bool orthographic;
    float fovOrSize;
};

void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraPoses : public ::testing::TestWithParam<Pose> {};

// Each point is projected, brought back, and looked for on the ray through its pixel. All the
// points lie in front of every pose, which the check on s.z confirms before the way back is
// trusted.
TEST_P(CameraPoses, WorldScreenWorldAndRayAgree) {
    GfxTestScene scene;
    const Pose& pose = GetParam();
    scene.camera->transform().localPosition = pose.position;
    scene.camera->transform().localEulerAngles = pose.euler;
    scene.camera->orthographic = pose.orthographic;
    if (pose.orthographic)
        scene.camera->orthographicSize = pose.fovOrSize;
    else
        scene.camera->fieldOfView = pose.fovOrSize;

    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2.5f, 1.268555f, 0}, Vec3{-4, -1, 3}, Vec3{1, 3, 20}}) {
        Vec3 s = scene.camera->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0) << pose.name;
        ExpectNear(scene.camera->ScreenToWorldPoint(s), p, 1e-3f);
        Ray ray = scene.camera->ScreenPointToRay(s);
        // The dot product below is a distance along the ray only because the direction has unit
        // length. It makes the check independent of where on the line the ray starts.
        EXPECT_NEAR(ray.direction.Length(), 1, 1e-5f);
        // The point lies on the ray through its own pixel.
        float along = Vec3::Dot(p - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), p, 2e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Gfx, CameraPoses,
                         ::testing::Values(Pose{"perspective", {0, 0, -10}, {}, false, 60},
                                           Pose{"perspectiveMoved", {3, 1.5f, -6}, {}, false, 45},
                                           Pose{"perspectiveTurned", {1, 0, -9}, {5, -10, 3}, false, 60},
                                           Pose{"orthographic", {0, 2, -10}, {}, true, 5},
                                           Pose{"orthographicTurned", {-2, 0, -10}, {0, 0, 15}, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ProjectsWithYUpFromTheBottomLeftAndTheExpectedScale) {
    GfxTestScene scene;
    Camera& cam = *scene.camera;
    EXPECT_EQ(cam.pixelWidth(), 1280);
    EXPECT_EQ(cam.pixelHeight(), 720);
    // The camera stands at z = -10, so the world's origin is at the screen's centre with a depth
    // of 10.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {640, 360, 10}, 1e-3f);
    // Vertical fov 60 at distance 10: the top edge of the view is 10 * tan(30 deg) up.
    float top = 10 * std::tan(30 * 3.14159265f / 180);
    ExpectNear(cam.WorldToScreenPoint({0, top, 0}), {640, 720, 10}, 1e-2f);
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}).x, 640);  // x to the right

    cam.orthographic = true;
    cam.orthographicSize = 4;
    // Half the height, 360 pixels, spans 4 units, so a unit is 90 pixels: x = -4 is 360 left of
    // the centre and y = -4 is the bottom edge. Depth is 5 + 10 = 15 and does not scale the
    // position.
    ExpectNear(cam.WorldToScreenPoint({-4, -4, 5}), {640 - 360, 0, 15}, 1e-3f);

    scene.backend->SetScreenSize({1080, 1920});
    EXPECT_EQ(cam.pixelWidth(), 1080);
    // The new size counts at once: 960 pixels now span 4 units, so y = 4 is at 960 + 960 = 1920.
    ExpectNear(cam.WorldToScreenPoint({0, 4, 0}), {540, 1920, 10}, 1e-3f);
}

// A camera asked again after any of its inputs changed gives what a fresh one would.
TEST(Camera, AProjectionAskedAgainFollowsEveryChange) {
    // Each entry changes one input of the projection, on the camera or on the parent it hangs
    // from. A new input to the projection needs an entry here.
    const struct {
        const char* change;
        void (*apply)(Camera&, GameObject& rig);
    } changes[] = {
        {"rig moved", [](Camera&, GameObject& rig) { rig.transform.localPosition.x += 2; }},
        {"rig turned", [](Camera&, GameObject& rig) { rig.transform.localEulerAngles.z = 10; }},
        {"moved", [](Camera& c, GameObject&) { c.transform().localPosition.y = 1.5f; }},
        {"turned", [](Camera& c, GameObject&) { c.transform().localEulerAngles.y = -5; }},
        {"field of view", [](Camera& c, GameObject&) { c.fieldOfView = 40; }},
        {"near clip", [](Camera& c, GameObject&) { c.nearClipPlane = 1; }},
        {"orthographic", [](Camera& c, GameObject&) { c.orthographic = true; }},
        {"orthographic size",
         [](Camera& c, GameObject&) {
             // The size has no effect on a perspective camera, so the mode is switched along with
             // it.
             c.orthographic = true;
             c.orthographicSize = 7;
         }},
    };
    // Hangs a new camera under a rig, so that a parent's movement is covered too. The scene's own
    // camera is switched off first to leave the new one as the enabled one.
    auto makeCamera = [](GfxTestScene& scene) -> std::pair<Camera*, GameObject*> {
        scene.camera->SetEnabled(false);
        GameObject& rig = scene.world.CreateObject("Rig");
        GameObject& o = scene.world.CreateObject("Cam", &rig.transform);
        o.transform.localPosition = {0, 0, -10};
        return {&o.AddComponent<Camera>(), &rig};
    };
    for (const auto& c : changes) {
        GfxTestScene kept, fresh;
        auto [keptCamera, keptRig] = makeCamera(kept);
        // Without this first call there would be no earlier answer to go stale, and the test would
        // compare two fresh cameras.
        keptCamera->Projection();  // asked once before the change
        c.apply(*keptCamera, *keptRig);
        auto [freshCamera, freshRig] = makeCamera(fresh);
        c.apply(*freshCamera, *freshRig);
        const CameraProjection a = keptCamera->Projection(), b = freshCamera->Projection();
        // Compared byte for byte: the kept camera must give the very same floats, not merely close
        // ones.
        EXPECT_EQ(std::memcmp(a.worldToView.m, b.worldToView.m, sizeof a.worldToView.m), 0) << c.change;
        EXPECT_EQ(std::memcmp(a.viewToWorld.m, b.viewToWorld.m, sizeof a.viewToWorld.m), 0) << c.change;
        EXPECT_EQ(a.orthographic, b.orthographic) << c.change;
        EXPECT_EQ(a.pixelsPerUnitAtOne, b.pixelsPerUnitAtOne) << c.change;
        EXPECT_EQ(a.nearClip, b.nearClip) << c.change;
    }
    // The screen's size too.
    GfxTestScene scene;
    scene.camera->Projection();
    scene.backend->SetScreenSize({1080, 1920});
    EXPECT_EQ(scene.camera->Projection().halfWidth, 540) << "screen size";
}

// Four corners at one distance take a shorter way to the same answer, at the screen's edges,
// off them, behind the camera, at odd distances and when orthographic.
TEST(Camera, FourCornersAtOneDistanceMayShowAsAnyPointsWould) {
    GfxTestScene scene;
    CameraProjection view = scene.camera->Projection({1280, 720});
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // At distance 10 the half height is about 5.77, and 16:9 makes the half width about 10.26.
    const float halfSpan = 10 * std::tan(30 * 3.14159265f / 180) * 1280 / 720;  // x at the edge at 10
    const float distances[] = {10, 0.3f, 0.29f, -5, 0, -0.f, 1e-30f, 1e30f, inf, nan};
    // Centres of quads one unit wide. At distance 10, halfSpan straddles the right edge, halfSpan
    // + 1 lies wholly outside it, and -halfSpan - 0.5 puts the right-hand corners on the left edge
    // itself.
    const Vec2 offsets[] = {
        {0, 0},  {halfSpan, 0}, {halfSpan + 1, 0}, {-halfSpan - 1, 0}, {-halfSpan - 0.5f, 0}, {0, 7},
        {0, -7}, {nan, 0},      {inf, 0}};
    for (bool orthographic : {false, true}) {
        view.orthographic = orthographic;
        for (float z : distances)
            for (Vec2 o : offsets) {
                const Vec3 corners[4] = {{o.x - 0.5f, o.y - 0.5f, z},
                                         {o.x + 0.5f, o.y - 0.5f, z},
                                         {o.x + 0.5f, o.y + 0.5f, z},
                                         {o.x - 0.5f, o.y + 0.5f, z}};
                // Only agreement is asked for. MayShow is the reference, so its answers for zero,
                // infinite or NaN distances are the ones the shorter way must repeat.
                EXPECT_EQ(view.MayShowQuad(corners), view.MayShow(corners))
                    << "orthographic " << orthographic << " z " << z << " at " << o.x << ", " << o.y;
            }
        // Corners at two distances go the general way; a corner not a number is met in order.
        const Vec3 odd[][4] = {{{-1, 0, 0.1f}, {1, 0, 10}, {1, 1, 10}, {-1, 1, 0.1f}},
                               {{nan, 0, 10}, {-40, 0, 10}, {-40, 1, 10}, {nan, 1, 10}},
                               {{-40, 0, 10}, {nan, 0, 10}, {nan, 1, 10}, {-40, 1, 10}},
                               {{-40, 0, 10}, {-39, nan, 10}, {-39, 1, 10}, {-40, 1, 10}}};
        // Comparisons with NaN are false, so the order in which corners are met can change the
        // answer. The quad test has to keep that order.
        for (const auto& corners : odd) EXPECT_EQ(view.MayShowQuad(corners), view.MayShow(corners));
    }
}

TEST(Camera, FirstMainCameraDrivesTheRenderSystemAndTheNextTakesOver) {
    GfxTestScene scene;
    EXPECT_EQ(scene.render->mainCamera, scene.camera);
    GameObject& other = scene.world.CreateObject("Other");
    Camera& second = other.AddComponent<Camera>();
    // A second camera does not push out the one already in place.
    EXPECT_EQ(scene.render->mainCamera, scene.camera);

    scene.camera->SetEnabled(false);
    EXPECT_EQ(scene.render->mainCamera, &second);
    // Switching off the object counts like disabling the camera, and with none left the main
    // camera is null.
    second.gameObject().SetActive(false);
    EXPECT_EQ(scene.render->mainCamera, nullptr);
    // Enabling a camera while the place is empty fills it again.
    scene.camera->SetEnabled(true);
    EXPECT_EQ(scene.render->mainCamera, scene.camera);
}

}  // namespace

}  // namespace rt
