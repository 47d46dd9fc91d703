#include "world/MountainGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/Renderer.h"
#include "engine/scene/World.h"
#include "world/TerrainManager.h"
#include "world/Triangulator.h"

namespace rt {

namespace {
constexpr float kBase = -200;  // the outline closes along this depth
constexpr float kNone = -std::numeric_limits<float>::infinity();
constexpr float kMarginPixels = 2;  // of a nearer range's foot kept over what it hides
// The ground's line is followed in steps of this many units, so the cut is not made again
// for every pixel the line moves.
constexpr float kGroundStep = 0.25f;

bool Near(Vec3 a, Vec3 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) < 1e-4f; }

// Where an edge crosses the line, worked out the same way from either side of it, so
// triangles that share the edge still meet.
Vec3 Crossing(const std::vector<Vec3>& vertices, std::pair<uint32_t, uint32_t> edge, float y) {
    const Vec3 p = vertices[edge.first], q = vertices[edge.second];
    const float s = (y - p.y) / (q.y - p.y);
    return {p.x + (q.x - p.x) * s, y, 0};
}

// Whether `t`'s units lie square to the camera's, only moved: then `origin` is where its
// origin is in the camera's view.
bool FacesCamera(const CameraProjection& view, const Transform& t, Vec3& origin) {
    origin = view.WorldToView(t.TransformPoint({0, 0, 0}));
    return origin.z > view.nearClip &&
           Near(view.WorldToView(t.TransformPoint({1, 0, 0})) - origin, {1, 0, 0}) &&
           Near(view.WorldToView(t.TransformPoint({0, 1, 0})) - origin, {0, 1, 0});
}
}  // namespace

void MountainGenerator::Start() {
    yOffset = transform().Position().y;
    Generate();
}

float MountainGenerator::CameraX() {
    if (!camera)
        if (auto* render = world().System<RenderSystem>()) camera = render->mainCamera;
    return camera ? camera->transform().Position().x : 0;
}

void MountainGenerator::PickSteps(int steps, int keep) {
    candidates_.clear();
    for (int k = 1; k <= steps - 2; ++k) candidates_.push_back(k);
    Random& rnd = world().random;
    for (int remove = steps - keep - 2; remove > 0 && !candidates_.empty(); --remove)
        candidates_.erase(candidates_.begin() + rnd.Range(0, static_cast<int>(candidates_.size())));
}

void MountainGenerator::AddSpikes(Vec2 from, Vec2 step, float unit) {
    Random& rnd = world().random;
    for (int k : candidates_) {
        float u = rnd.Range(0.3f * scale, unit);
        float s = rnd.Range(1.5f * scale, 3 * scale);
        Vec2 p = from + step * static_cast<float>(k);
        Vec2 along = step * (u / unit);
        vertices2D.push_back(p - along);
        vertices2D.push_back({p.x, p.y + s});
        vertices2D.push_back(p + along);
    }
}

void MountainGenerator::Generate() {
    Random& rnd = world().random;
    float unit = scale * 0.5f;
    vertices2D.clear();
    heightList.clear();
    vertices2D.push_back({0, kBase});
    vertices2D.push_back({0, 0});
    heightList[0] = 0;
    float peakPast30 = 0;
    bool found30 = false;
    for (int i = 0; i < numberOfHills; ++i) {
        Vec2 start = vertices2D.back();
        float h = rnd.Range(3.f, 10.f) * scale;
        float w = rnd.Range(6.f, 12.f) * scale;
        float d = rnd.Range(0.1f - h, h - 0.1f);
        Vec2 peak{start.x + w, start.y + h};
        Vec2 foot{peak.x + w * (h - d) / h, start.y + d};
        int up = static_cast<int>((peak.x - start.x) / unit * 0.5f);
        int down = static_cast<int>((foot.x - peak.x) / unit * 0.5f);
        int keepUp = static_cast<int>(rnd.Range(0.f, static_cast<float>(up) / 1.5f));
        int keepDown = static_cast<int>(rnd.Range(0.f, static_cast<float>(down) / 1.5f));
        // Draw order: the up-slope's removals, its spikes, then the down-slope's.
        PickSteps(up, keepUp);
        if (up > 0) AddSpikes(start, (peak - start) / static_cast<float>(up), unit);
        vertices2D.push_back(peak);
        PickSteps(down, keepDown);
        if (down > 0) AddSpikes(peak, (foot - peak) / static_cast<float>(down), unit);
        vertices2D.push_back(foot);
        int key = static_cast<int>(peak.x);
        heightList.try_emplace(key, peak.y);
        if (!found30 && key >= 30) {
            found30 = true;
            peakPast30 = peak.y;
        }
    }
    vertices2D.push_back({vertices2D.back().x, kBase});

    wholeVertices_.clear();
    for (Vec2 v : vertices2D) wholeVertices_.push_back({v.x, v.y, 0});
    wholeTriangles_ = Triangulator(vertices2D).Triangulate();
    solidFoot_ = wholeTriangles_.size() == 3 * (vertices2D.size() - 2);
    mesh_ = std::make_shared<Mesh>();
    // Room for the most a cut can make: two crossings and six indices a triangle, so easing
    // the range never allocates.
    mesh_->vertices.reserve(wholeVertices_.size() + 2 * (wholeTriangles_.size() / 3));
    mesh_->triangles.reserve(2 * wholeTriangles_.size());
    crossed_.reserve(2 * (wholeTriangles_.size() / 3));
    leftOutBelow_ = 1;  // so the whole range is made
    sameSidesAbove_ = sameSidesUpTo_ = kNone;
    mesh_->vertices = wholeVertices_;
    mesh_->RecalculateBounds();
    wholeMin_ = mesh_->BoundsMin();
    wholeMax_ = mesh_->BoundsMax();
    LeaveOutBelow(kNone);
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer) renderer = &gameObject().AddComponent<MeshRenderer>();
    renderer->mesh = mesh_;
    renderer->material = material;
    renderer->sortingOrder = sortingOrder;

    lastYTarget = yOffset - peakPast30;
    Vec3 p = transform().Position();
    transform().SetPosition({p.x, lastYTarget, p.z});
}

void MountainGenerator::LateUpdate() {
    Vec3 p = transform().Position();
    auto it = heightList.find(static_cast<int>(CameraX() - p.x));
    if (it != heightList.end()) lastYTarget = yOffset - it->second;
    float f = std::clamp(world().clock.deltaTime / 20, 0.f, 1.f);
    transform().SetPosition({p.x, p.y + (lastYTarget - p.y) * f, p.z});
    // The range behind has already moved this frame; both ride with the camera, so what this
    // one hides of it holds however the camera moves afterwards.
    if (!behind && !ground && !sky) return;
    const CameraProjection view = camera ? camera->Projection() : CameraProjection{};
    if (behind) behind->LeaveOutBelow(camera ? HiddenBelow(*behind, view) : kNone);
    // The ground stands still while the camera moves, and the camera has made this frame's
    // move by now: its rig updates before the backdrop.
    const TerrainManager::Band groundBand =
        ground && camera ? ground->CoverBand(view) : TerrainManager::Band{kNone, kNone};
    if (ground) LeaveOutBelow(UnderGround(view, groundBand.bottom == kNone ? groundBand.top : kNone));
    if (sky) ClipBackdrop(view, groundBand);
}

float MountainGenerator::FrameCoverTop(const CameraProjection& view) {
    const int64_t frame = world().clock.frameCount;
    if (coverFrame_ != frame) {
        coverTop_ = CoverTop(view);
        coverFrame_ = frame;
    }
    return coverTop_;
}

float MountainGenerator::UnderGround(const CameraProjection& view, float groundTop) const {
    Vec3 origin;
    if (groundTop == kNone || ground->sortingOrder - 1 <= sortingOrder ||
        !FacesCamera(view, transform(), origin))
        return kNone;
    return std::floor((groundTop / view.ScaleAt(origin.z) - origin.y) / kGroundStep) * kGroundStep;
}

float MountainGenerator::HiddenBelow(const MountainGenerator& far, const CameraProjection& view) {
    Vec3 farOrigin;
    if (far.sortingOrder >= sortingOrder || !FacesCamera(view, far.transform(), farOrigin)) return kNone;
    const float top = FrameCoverTop(view);
    return top == kNone ? kNone : top / view.ScaleAt(farOrigin.z) - farOrigin.y;
}

void MountainGenerator::ClipBackdrop(const CameraProjection& view, const TerrainManager::Band& groundBand) {
    // From the front: below `line`, what has been passed hides everything drawn before
    // `drawnBefore`. Each range leaves out only what the ones in front of it hide, so together
    // they hide everything under the highest of their lines; the ground's band adds to that
    // once it reaches down to the line.
    float line = kNone;
    int drawnBefore = std::numeric_limits<int>::max();
    TerrainManager::Band band{kNone, kNone};
    if (ground) {
        band = groundBand;
        drawnBefore = ground->sortingOrder - 1;
    }
    auto raise = [&](float top) {
        line = std::max(line, top);
        if (band.bottom <= line) line = std::max(line, band.top);
    };
    raise(kNone);
    auto keepAbove = [&](Renderer& r) {
        const bool hidden = camera && line != kNone && r.sortingOrder < drawnBefore;
        // The rows whose pixel centres lie under the line are hidden.
        const float rows = std::max(std::ceil(view.halfHeight - line), 0.f);
        if (hidden && rows < 2 * view.halfHeight)
            r.ClipThisFrame(
                ScreenRect{0, 0, static_cast<int>(std::ceil(2 * view.halfWidth)), static_cast<int>(rows)});
        else
            r.ClipThisFrame(std::nullopt);
    };
    for (MountainGenerator* range = this; range; range = range->behind) {
        auto* renderer = range->gameObject().GetComponent<MeshRenderer>();
        if (!renderer) continue;
        keepAbove(*renderer);
        // The farthest range's line is worked out for nothing else, and it lies under the
        // nearer ones' in play: it is left out.
        if (camera && range->behind) raise(range->FrameCoverTop(view));
        drawnBefore = std::min(drawnBefore, renderer->sortingOrder);
    }
    if (sky) keepAbove(*sky);
}

float MountainGenerator::CoverTop(const CameraProjection& view) const {
    if (!solidFoot_ || !mesh_) return kNone;
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer || !renderer->IsActiveAndEnabled() || !material ||
        material->GetColor(Material::kMainColor).a < 1)
        return kNone;
    Vec3 origin;
    if (!FacesCamera(view, transform(), origin)) return kNone;
    const float pixels = view.ScaleAt(origin.z);
    auto screenX = [&](float x) { return view.halfWidth + (origin.x + x) * pixels; };
    const float left = -kMarginPixels, right = 2 * view.halfWidth + kMarginPixels;
    // The foot must reach past both sides and below the bottom of the screen.
    if (screenX(0) >= left || screenX(vertices2D.back().x) <= right ||
        view.halfHeight + (origin.y + kBase) * pixels >= -kMarginPixels)
        return kNone;
    // Every point of the outline's triangles under all the edges that show is covered: the
    // outline was cut whole, and straight down from such a point lies only the base. What a
    // cut leaves out below that, the ground or a nearer range covers.
    float top = std::numeric_limits<float>::infinity();
    // Each point's screen x is found once, for both edges that end at it.
    float ax = vertices2D.size() > 1 ? screenX(vertices2D[1].x) : 0;
    for (size_t i = 1; i + 2 < vertices2D.size(); ++i) {
        Vec2 a = vertices2D[i], b = vertices2D[i + 1];
        const float bx = screenX(b.x);
        const bool shows = !(std::max(ax, bx) < left || std::min(ax, bx) > right);
        ax = bx;
        if (shows) top = std::min({top, a.y, b.y});
    }
    return (origin.y + top) * pixels - kMarginPixels;
}

void MountainGenerator::LeaveOutBelow(float y) {
    if (y == leftOutBelow_ || !mesh_) return;
    leftOutBelow_ = y;
    // The range eases a little every frame: mostly only the crossings move.
    if (sameSidesAbove_ < y && y <= sameSidesUpTo_)
        MoveCut(y);
    else
        Cut(y);
    mesh_->RecalculateBounds(wholeVertices_.size(), wholeMin_, wholeMax_);
}

void MountainGenerator::MoveCut(float y) {
    Vec3* out = mesh_->vertices.data() + wholeVertices_.size();
    for (const auto& edge : crossed_) *out++ = Crossing(wholeVertices_, edge, y);
}

void MountainGenerator::Cut(float y) {
    Mesh& m = *mesh_;
    m.Clear();
    m.vertices = wholeVertices_;
    crossed_.clear();
    auto cross = [&](uint32_t a, uint32_t b) {
        crossed_.push_back(std::minmax(a, b));
        m.vertices.push_back(Crossing(wholeVertices_, crossed_.back(), y));
        return static_cast<uint32_t>(m.vertices.size() - 1);
    };
    auto add = [&m](uint32_t a, uint32_t b, uint32_t c) {
        m.triangles.push_back(a);
        m.triangles.push_back(b);
        m.triangles.push_back(c);
    };
    for (size_t i = 0; i + 2 < wholeTriangles_.size(); i += 3) {
        const uint32_t v[3] = {wholeTriangles_[i], wholeTriangles_[i + 1], wholeTriangles_[i + 2]};
        const bool above[3] = {wholeVertices_[v[0]].y >= y, wholeVertices_[v[1]].y >= y,
                               wholeVertices_[v[2]].y >= y};
        const int count = above[0] + above[1] + above[2];
        if (count == 3) {
            add(v[0], v[1], v[2]);
            continue;
        }
        if (count == 0) continue;
        // Turned so the lone corner (above when one is, below when two are) comes first.
        int lone = 0;
        for (int k = 0; k < 3; ++k)
            if (above[k] == (count == 1)) lone = k;
        const uint32_t a = v[lone], b = v[(lone + 1) % 3], c = v[(lone + 2) % 3];
        const uint32_t ab = cross(a, b), ca = cross(c, a);
        if (count == 1) {
            add(a, ab, ca);
        } else {
            add(ab, b, c);
            add(ab, c, ca);
        }
    }
    // A line anywhere in this span cuts the same triangles at the same edges; a line that is
    // not a number gives an empty span.
    sameSidesAbove_ = kNone;
    sameSidesUpTo_ = std::isnan(y) ? kNone : std::numeric_limits<float>::infinity();
    for (const Vec3& v : wholeVertices_) {
        if (v.y >= y)
            sameSidesUpTo_ = std::min(sameSidesUpTo_, v.y);
        else
            sameSidesAbove_ = std::max(sameSidesAbove_, v.y);
    }
}

}  // namespace rt
