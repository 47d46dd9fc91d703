/*
 * Turns a camera's transform and lens settings into a CameraProjection, the snapshot that the
 * screen conversions and visibility tests work from. Projection rebuilds it only when an input
 * changes. Enabling and disabling a camera adds it to and removes it from the world's render
 * system, if there is one.
 */
#include "engine/gfx/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/gfx/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace rt {

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.f;
constexpr Vec2 kDefaultScreen{1280, 720};
}  // namespace

bool CameraProjection::MayShow(std::span<const Vec3> viewPoints) const {
    if (viewPoints.empty()) return false;
    float loX = 0, loY = 0, hiX = 0, hiY = 0;
    size_t behind = 0;
    for (size_t i = 0; i < viewPoints.size(); ++i) {
        Vec3 view = viewPoints[i];
        // Points nearer than the near plane are only counted: dividing by a tiny or negative
        // distance would throw their screen position far off or mirror it.
        if (view.z < nearClip) {
            ++behind;
            continue;
        }
        Vec3 s = ViewToScreen(view);
        // True only for the first point in front, when all i points before it were behind. The box
        // starts from that point rather than from 0, 0, which would stretch it to the screen
        // corner.
        if (behind == i) {
            loX = hiX = s.x;
            loY = hiY = s.y;
        }
        loX = std::min(loX, s.x);
        hiX = std::max(hiX, s.x);
        loY = std::min(loY, s.y);
        hiY = std::max(hiY, s.y);
    }
    if (behind == viewPoints.size()) return false;
    if (behind > 0) return true;  // crosses the near plane: the triangles decide
    // The screen spans 0 to twice the half size, and a box that just touches an edge counts as
    // showing.
    return hiX >= 0 && loX <= 2 * halfWidth && hiY >= 0 && loY <= 2 * halfHeight;
}

bool CameraProjection::MayShowQuad(const Vec3 (&p)[4]) const {
    const float z = p[0].z;
    // The single scale holds only for corners at exactly one distance and not before the near
    // plane; anything else takes the general test.
    if (!(p[1].z == z && p[2].z == z && p[3].z == z) || z < nearClip) return MayShow(p);
    // MayShow's sums and comparisons, in its order.
    const float scale = ScaleAt(z);
    float loX = halfWidth + p[0].x * scale, hiX = loX;
    float loY = halfHeight + p[0].y * scale, hiY = loY;
    for (int i = 1; i < 4; ++i) {
        const float x = halfWidth + p[i].x * scale, y = halfHeight + p[i].y * scale;
        loX = std::min(loX, x);
        hiX = std::max(hiX, x);
        loY = std::min(loY, y);
        hiY = std::max(hiY, y);
    }
    return hiX >= 0 && loX <= 2 * halfWidth && hiY >= 0 && loY <= 2 * halfHeight;
}

Vec3 CameraProjection::ScreenToWorld(Vec3 s) const {
    // The inverse of ScaleAt: units per pixel, growing with distance in perspective. At 623.5
    // pixels per unit at distance 1, a pixel at distance 10 covers about 0.016 units.
    float scale = orthographic ? 1.f / pixelsPerUnitAtOne : s.z / pixelsPerUnitAtOne;
    Vec3 view{(s.x - halfWidth) * scale, (s.y - halfHeight) * scale, s.z};
    return viewToWorld.MultiplyPoint(view);
}

Vec2 Camera::ScreenSize() const {
    if (auto* rs = world().System<RenderSystem>()) {
        Vec2 size = rs->ScreenSize();
        // An empty screen falls back to the default too, so the half sizes do not become zero.
        if (size.x > 0 && size.y > 0) return size;
    }
    return kDefaultScreen;
}

int Camera::pixelWidth() const { return static_cast<int>(ScreenSize().x); }
int Camera::pixelHeight() const { return static_cast<int>(ScreenSize().y); }

CameraProjection Camera::Projection() const { return Projection(ScreenSize()); }

CameraProjection Camera::Projection(Vec2 screenSize) const {
    const Vec3 position = transform().Position(), angles = transform().EulerAngles();
    // Every value the projection is built from must be listed here, with kProjectionInputs raised
    // to match; a setting left out could change and still return the old projection. Plain floats
    // have no padding, so memcmp can compare them.
    const float inputs[kProjectionInputs] = {
        position.x,   position.y,   position.z,  angles.x,         angles.y,      angles.z,
        screenSize.x, screenSize.y, fieldOfView, orthographicSize, nearClipPlane, orthographic ? 1.f : 0.f};
    if (madeOnce_ && std::memcmp(inputs, madeFrom_, sizeof inputs) == 0) return made_;
    std::memcpy(madeFrom_, inputs, sizeof inputs);
    madeOnce_ = true;
    // A reference to the cached projection, so filling p updates the cache in place.
    CameraProjection& p = made_;
    p = {};
    // Scale is ignored: a camera only places and turns the view.
    p.viewToWorld = Mat4::TRS(position, angles, {1, 1, 1});
    p.worldToView = p.viewToWorld.Inverse();
    p.orthographic = orthographic;
    p.halfWidth = screenSize.x * 0.5f;
    p.halfHeight = screenSize.y * 0.5f;
    p.nearClip = nearClipPlane;
    if (orthographic) {
        // On a 720-pixel-high screen with size 5 this is 360 / 5 = 72 pixels per unit.
        p.pixelsPerUnitAtOne = orthographicSize > 0 ? p.halfHeight / orthographicSize : 1;
    } else {
        // Half the vertical angle spans half the height: 60 degrees on 720 pixels gives 360 /
        // 0.577, about 623.5.
        float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
        p.pixelsPerUnitAtOne = t > 0 ? p.halfHeight / t : 1;
    }
    return p;
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    CameraProjection p = Projection();
    // Orthographic rays all run parallel to the view. Perspective rays run from the camera through
    // this point, so they need a near plane above 0 to have a direction.
    Vec3 origin = p.ScreenToWorld({screen.x, screen.y, nearClipPlane});
    Vec3 direction =
        orthographic ? p.viewToWorld.MultiplyVector({0, 0, 1}) : origin - p.viewToWorld.Translation();
    return {origin, direction.Normalized()};
}

float Camera::Depth(Vec3 world) const {
    // Works from the transform alone, so it needs neither the screen size nor the cached
    // projection.
    Vec3 forward = Mat4::Rotation(transform().EulerAngles()).MultiplyVector({0, 0, 1});
    return Vec3::Dot(world - transform().Position(), forward);
}

void Camera::OnEnable() {
    if (auto* rs = world().System<RenderSystem>()) rs->AddCamera(*this);
}

void Camera::OnDisable() {
    if (auto* rs = world().System<RenderSystem>()) rs->RemoveCamera(*this);
}

}  // namespace rt
