#include "world/TerrainManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/scene/World.h"

namespace rt {

namespace {
// Whether the column between points k - 1 and k is the two triangles Terrain2D makes there.
bool ColumnMade(const Mesh& m, size_t k) {
    const auto top = static_cast<uint32_t>(2 * k);
    const uint32_t want[6] = {top, top - 1, top - 2, top + 1, top - 1, top};
    return std::equal(want, want + 6, m.triangles.begin() + static_cast<std::ptrdiff_t>(6 * (k - 1)));
}
}  // namespace

void TerrainManager::Awake() {
    transform().localPosition = {};
    if (auto* render = world().System<RenderSystem>()) screenWidth_ = render->ScreenSize().x;
    _terrain = MakeTerrain();
    for (size_t i = 0; i < chunks_.size(); ++i) {
        ChunkObject& c = chunks_[i];
        c.object = &world().CreateObject("mesh" + std::to_string(i), &transform());
        c.mesh = std::make_shared<Mesh>();
        c.body = std::make_shared<Mesh>();
        auto& strip = c.object->AddComponent<MeshRenderer>();
        c.stripRenderer = &strip;
        strip.mesh = c.mesh;
        strip.material = terrainMaterial;
        strip.sortingOrder = sortingOrder;
        // The body is drawn first so the strip's rim lies over its top edge.
        GameObject& bodyObject = world().CreateObject("body", &c.object->transform);
        auto& body = bodyObject.AddComponent<MeshRenderer>();
        c.bodyRenderer = &body;
        body.mesh = c.body;
        body.material = terrainMaterial;
        body.sortingOrder = sortingOrder - 1;
        auto& collider = c.object->AddComponent<EdgeCollider2D>();
        collider.material = physicsMaterial;
        collider.points.reserve(1100);
        c.chunk = {c.mesh.get(), c.body.get(), &collider};
    }
}

float TerrainManager::CameraX() {
    if (!camera)
        if (auto* render = world().System<RenderSystem>()) camera = render->mainCamera;
    if (!camera) return 0;
    return transform().InverseTransformPoint(camera->transform().Position()).x;
}

float TerrainManager::CoverTop(const CameraProjection& view) const {
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    constexpr float kMarginPixels = 2;  // of the ground kept over what it hides
    if (!terrainMaterial || terrainMaterial->mainTexture != 0 || terrainMaterial->color().a < 1 ||
        look.rim.a < 1 || look.strip.a < 1 || look.body.a < 1 || look.bodyDeep.a < 1)
        return kNone;
    const float left = -kMarginPixels, right = 2 * view.halfWidth + kMarginPixels;
    Cover a, b;
    const bool hasA = ChunkCover(chunks_[0], view, left, right, a);
    const bool hasB = ChunkCover(chunks_[1], view, left, right, b);
    float top = kNone;
    if (hasA && a.from <= left && a.to >= right) top = std::max(top, a.top);
    if (hasB && b.from <= left && b.to >= right) top = std::max(top, b.top);
    // Or one chunk goes on where the other ends, from the very same points.
    auto joined = [&](const ChunkObject& c, const Cover& x, const ChunkObject& d, const Cover& y) {
        return x.from <= left && y.to >= right && std::equal(x.map, x.map + 4, y.map) &&
               x.last + 2 == c.mesh->vertices.size() && y.first == 0 &&
               c.mesh->vertices[x.last] == d.mesh->vertices[0] &&
               c.mesh->vertices[x.last + 1] == d.mesh->vertices[1] &&
               c.body->vertices[x.last + 1] == d.body->vertices[1];
    };
    if (hasA && hasB && (joined(chunks_[0], a, chunks_[1], b) || joined(chunks_[1], b, chunks_[0], a)))
        top = std::max(top, std::min(a.top, b.top));
    return top == kNone ? kNone : top - kMarginPixels;
}

bool TerrainManager::ChunkCover(const ChunkObject& c, const CameraProjection& view, float left, float right,
                                Cover& out) {
    if (!c.stripRenderer || !c.bodyRenderer || !c.stripRenderer->IsActiveAndEnabled() ||
        !c.bodyRenderer->IsActiveAndEnabled() || c.stripRenderer->mesh != c.mesh ||
        c.bodyRenderer->mesh != c.body || !c.mesh || !c.body)
        return false;
    // Two rows a point, as Terrain2D lays them: the strip from the surface down to the body's
    // top, the body from there down, two triangles a column in each.
    const std::vector<Vec3>& strip = c.mesh->vertices;
    const std::vector<Vec3>& body = c.body->vertices;
    const size_t n = strip.size();
    if (n < 4 || n % 2 != 0 || body.size() != n || c.mesh->triangles.size() != 3 * (n - 2) ||
        c.body->triangles.size() != 3 * (n - 2))
        return false;
    // Square to the camera, unturned and unsheared: a local x is a screen column, a local y a row.
    const Mat4 m = view.ToView(c.stripRenderer->transform().LocalToWorld());
    const Mat4 mb = view.ToView(c.bodyRenderer->transform().LocalToWorld());
    for (int i : {1, 2, 4, 6, 8, 9})
        if (m.m[i] != 0) return false;
    for (int i : {0, 5, 10, 12, 13, 14})
        if (m.m[i] != mb.m[i]) return false;
    if (!(m.m[14] > view.nearClip) || !(m.m[0] > 0) || !(m.m[5] > 0)) return false;
    const float scale = view.ScaleAt(m.m[14]);
    const float map[4] = {m.m[0] * scale, view.halfWidth + m.m[12] * scale, m.m[5] * scale, m.m[13] * scale};
    auto screenX = [&](float x) { return x * map[0] + map[1]; };
    auto screenY = [&](float y) { return y * map[2] + map[3]; };
    // The columns reaching onto the screen: from the last point left of it to the first right.
    auto point = [&](size_t k) { return strip[2 * k]; };
    const size_t points = n / 2;
    size_t first = 0, last = points - 1;
    {
        size_t lo = 0, hi = points;  // the first point at or past `left`
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            (screenX(point(mid).x) < left ? lo = mid + 1 : hi = mid);
        }
        first = lo > 0 ? lo - 1 : 0;
        lo = first, hi = points;  // the first point at or past `right`
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            (screenX(point(mid).x) < right ? lo = mid + 1 : hi = mid);
        }
        last = std::min(lo, points - 1);
    }
    if (last <= first) return false;
    float top = std::numeric_limits<float>::infinity();
    // The bottom row's pixel centres lie half a pixel over the screen's edge.
    const float bottom = -view.halfHeight - 0.5f;
    for (size_t k = first; k <= last; ++k) {
        const Vec3 t = strip[2 * k], s = strip[2 * k + 1], u = body[2 * k], d = body[2 * k + 1];
        // Each point's rows stand straight down, in order, and the two meshes meet exactly.
        if (t.z != 0 || s.z != 0 || d.z != 0 || !(s == u) || t.x != s.x || t.x != d.x || !(t.y > s.y) ||
            !(s.y > d.y) || screenY(d.y) >= bottom)
            return false;
        // A point may repeat its neighbour's x: that column is empty, and the next one's left
        // side stands where the last one's right side does.
        if (k > first && (!(t.x >= strip[2 * k - 2].x) || !ColumnMade(*c.mesh, k) || !ColumnMade(*c.body, k)))
            return false;
        top = std::min(top, t.y);
    }
    out = {2 * first,
           2 * last,
           screenX(point(first).x),
           screenX(point(last).x),
           screenY(top),
           {map[0], map[1], map[2], map[3]}};
    return true;
}

void TerrainManager::Update() {
    if (!_terrain) return;
    float cx = CameraX();
    float scaleX = transform().LossyScale().x;
    float ahead = camera ? 2 * camera->orthographicSize / (scaleX != 0 ? scaleX : 1) : 0;
    // The scene sends the camera back to the start between runs: begin the ground again there.
    // Until the third chunk the run-in is still held, and there is nothing to begin again.
    if (chunksBuilt_ >= 3 && cx < chunks_[static_cast<size_t>(1 - _currentTerrainObjectIndex)].startX)
        StartOver();
    if (_meshMaxX < cx + ahead) BuildNextChunk();
}

void TerrainManager::BuildNextChunk() {
    _currentTerrainObjectIndex = _currentTerrainObjectIndex + 1 >= 2 ? 0 : _currentTerrainObjectIndex + 1;
    _meshMaxX += kChunkLength;
    ChunkObject& c = chunks_[static_cast<size_t>(_currentTerrainObjectIndex)];
    _terrain->GenerateMeshWithWidth(_meshMaxX, c.chunk);
    const auto& surface = _terrain->SurfacePoints();
    c.startX = surface.empty() ? 0 : surface.front().x;
    ++chunksBuilt_;
}

std::unique_ptr<Terrain2D> TerrainManager::MakeTerrain() {
    auto terrain = std::make_unique<Terrain2D>(world().random, screenWidth_);
    terrain->look = look;
    terrain->textureSize = textureSize;
    return terrain;
}

void TerrainManager::StartOver() {
    _terrain = MakeTerrain();
    _currentTerrainObjectIndex = -1;
    _meshMaxX = 0;
    chunksBuilt_ = 0;
}

}  // namespace rt
