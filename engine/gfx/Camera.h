#pragma once

#include <span>

#include "engine/scene/Component.h"
#include "engine/util/Mat4.h"
#include "engine/util/Vec.h"

namespace rt {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A snapshot of a camera's view for projecting many points in one pass.
// Screen points are pixels from the bottom-left corner (x right, y up); z is the distance in
// front of the camera along its view direction.
struct CameraProjection {
    Mat4 worldToView;
    Mat4 viewToWorld;
    bool orthographic = false;
    float pixelsPerUnitAtOne = 1;  // perspective: pixels per unit at distance 1; orthographic: per unit
    float halfWidth = 0, halfHeight = 0;
    float nearClip = 0.3f;

    // A drawable's local units to view units in one matrix.
    Mat4 ToView(const Mat4& localToWorld) const { return worldToView * localToWorld; }
    Vec3 WorldToView(Vec3 p) const { return worldToView.MultiplyPoint(p); }
    // Pixels per view unit at distance `z`.
    float ScaleAt(float z) const {
        if (orthographic) return pixelsPerUnitAtOne;
        return z != 0 ? pixelsPerUnitAtOne / z : 0;
    }
    Vec3 ViewToScreen(Vec3 v) const {
        float scale = ScaleAt(v.z);
        return {halfWidth + v.x * scale, halfHeight + v.y * scale, v.z};
    }
    Vec3 WorldToScreen(Vec3 world) const { return ViewToScreen(WorldToView(world)); }
    Vec3 ScreenToWorld(Vec3 screen) const;
    // Distance in front of the camera along its view direction.
    float Depth(Vec3 world) const { return WorldToView(world).z; }
    // False only when whatever lies within the points' hull (in view units) cannot show:
    // every point is behind the near plane, or all are in front and their screen box misses
    // the screen.
    bool MayShow(std::span<const Vec3> viewPoints) const;
    // MayShow of four points, such as a flat drawable's corners: at one distance in front,
    // they are scaled once and give the same answer.
    bool MayShowQuad(const Vec3 (&viewPoints)[4]) const;
};

// Looks along its transform's +z (the world's depth axis); its position and Euler rotation
// come from the transform. The first enabled camera marked main drives the world pass.
class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees (perspective)
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool isMain = true;

    // The render system's screen, or 1280 x 720 when the world has none.
    int pixelWidth() const;
    int pixelHeight() const;

    Vec3 WorldToScreenPoint(Vec3 world) const { return Projection().WorldToScreen(world); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return Projection().ScreenToWorld(screen); }
    // Starts on the near plane under the screen point.
    Ray ScreenPointToRay(Vec3 screen) const;
    // Distance in front of the camera along its view direction.
    float Depth(Vec3 world) const;

    CameraProjection Projection() const;
    CameraProjection Projection(Vec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 ScreenSize() const;

    // The last projection made and what it was made from, compared bit for bit: many ask for
    // it each frame, and making it costs three sines and cosines and an inverse.
    static constexpr int kProjectionInputs = 12;
    mutable float madeFrom_[kProjectionInputs] = {};
    mutable CameraProjection made_;
    mutable bool madeOnce_ = false;
};

}  // namespace rt
