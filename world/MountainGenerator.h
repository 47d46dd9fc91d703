#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/util/Vec.h"
#include "world/TerrainManager.h"

namespace rt {

class Camera;
class Material;
class Mesh;
class Renderer;
struct CameraProjection;

// One jagged mountain range, made once at start as a flat silhouette, then eased up or down so
// that the peak the camera is passing sits at the height the range started at.
class MountainGenerator final : public Component {
public:
    int numberOfHills = 6;
    float scale = 1;  // the size unit: every length of the range is a multiple of it
    std::vector<Vec2> vertices2D;
    std::shared_ptr<Material> material;
    int sortingOrder = 0;
    std::map<int, float> heightList;  // peak y by truncated peak x, and 0 -> 0
    float yOffset = 0;
    float lastYTarget = 0;
    Camera* camera = nullptr;  // the main camera when not set
    // The range drawn just before this one, farther off: the part of it that this range's
    // solid foot hides on screen is left out of its mesh, so those pixels are filled once.
    MountainGenerator* behind = nullptr;
    // The ground, drawn after every range, for the nearest one (which no range cuts): the part
    // of it that the ground hides on screen is left out in the same way.
    TerrainManager* ground = nullptr;
    // The sky, drawn before every range, for the nearest one: the sky and each range are kept
    // above the line below which what is drawn after them hides them on screen (a clip on
    // their renderers), so those pixels are filled once.
    Renderer* sky = nullptr;

    void Start() override;
    void LateUpdate() override;

    void Generate();
    const Mesh* GetMesh() const { return mesh_.get(); }
    // Pixels above the screen's middle below which this range, with the ranges in front of it
    // and the ground, hides everything drawn before it, as it lies in `view`; minus infinity
    // when that cannot be shown.
    float CoverTop(const CameraProjection& view) const;

private:
    // Survivors of the candidate steps 1 ... steps - 2 after keeping `keep` of them.
    void PickSteps(int steps, int keep);
    void AddSpikes(Vec2 from, Vec2 step, float unit);
    float CameraX();
    // The height in `far`'s own units below which this range hides all of `far` on screen,
    // or minus infinity when that cannot be shown.
    float HiddenBelow(const MountainGenerator& far, const CameraProjection& view);
    // This frame's CoverTop, found once.
    float FrameCoverTop(const CameraProjection& view);
    // The height in this range's own units below which the ground, covering everything below
    // `groundTop` on screen, hides it, rounded down to a step; minus infinity when that cannot
    // be shown.
    float UnderGround(const CameraProjection& view, float groundTop) const;
    // Clips this range, the ranges behind it and the sky to what the ones in front of each
    // and the ground, covering `groundBand`, leave showing.
    void ClipBackdrop(const CameraProjection& view, const TerrainManager::Band& groundBand);
    // The mesh: the whole range, less what lies below `y` (minus infinity: nothing left out).
    void LeaveOutBelow(float y);
    // Cuts the whole range's triangles at `y`, remembering which edges it crossed.
    void Cut(float y);
    // Moves the crossings of the last cut to `y`, which leaves every corner on its side.
    void MoveCut(float y);

    std::shared_ptr<Mesh> mesh_;
    std::vector<int> candidates_;
    std::vector<Vec3> wholeVertices_;
    std::vector<uint32_t> wholeTriangles_;
    bool solidFoot_ = false;  // the outline was cut into triangles whole
    float leftOutBelow_ = 0;
    // The edges the last cut crossed, in the order their points follow the whole range's, and
    // the line's span over which no corner changes side: (highest below, lowest above].
    std::vector<std::pair<uint32_t, uint32_t>> crossed_;
    float sameSidesAbove_ = 0, sameSidesUpTo_ = 0;
    Vec3 wholeMin_, wholeMax_;  // the bounds of the whole range's points, which lead the mesh's
    float coverTop_ = 0;
    int64_t coverFrame_ = -1;  // the frame coverTop_ was found in
};

}  // namespace rt
