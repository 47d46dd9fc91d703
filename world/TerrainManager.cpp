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

TerrainManager::Band TerrainManager::CoverBand(const CameraProjection& view) const {
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    constexpr float kMarginPixels = 2;  // of the ground kept over what it hides
    if (!terrainMaterial || terrainMaterial->mainTexture != 0 || terrainMaterial->color().a < 1 ||
        look.rim.a < 1 || look.strip.a < 1 || look.body.a < 1 || look.bodyDeep.a < 1)
        return {kNone, kNone};
    // The bottom row's pixel centres lie half a pixel over the screen's edge.
    auto band = [&](float bottom, float top) {
        return Band{bottom < -view.halfHeight - 0.5f ? kNone : bottom + kMarginPixels, top - kMarginPixels};
    };
    const float left = -kMarginPixels, right = 2 * view.halfWidth + kMarginPixels;
    // Most of the time one chunk reaches across the whole screen.
    Cover a, b;
    const bool hasA = ChunkCover(chunks_[0], view, left, right, a);
    if (hasA && a.from <= left && a.to >= right) return band(a.bottom, a.top);
    const bool hasB = ChunkCover(chunks_[1], view, left, right, b);
    if (hasB && b.from <= left && b.to >= right) return band(b.bottom, b.top);
    // Or one chunk goes on where the other ends, from the very same points.
    auto joined = [&](const ChunkObject& c, const Cover& x, const ChunkObject& d, const Cover& y) {
        return x.from <= left && y.to >= right && std::equal(x.map, x.map + 4, y.map) &&
               x.last + 2 == c.mesh->vertices.size() && y.first == 0 &&
               c.mesh->vertices[x.last] == d.mesh->vertices[0] &&
               c.mesh->vertices[x.last + 1] == d.mesh->vertices[1] &&
               c.body->vertices[x.last + 1] == d.body->vertices[1];
    };
    if (hasA && hasB && (joined(chunks_[0], a, chunks_[1], b) || joined(chunks_[1], b, chunks_[0], a)))
        return band(std::max(a.bottom, b.bottom), std::min(a.top, b.top));
    return {kNone, kNone};
}

bool TerrainManager::ChunkCover(const ChunkObject& c, const CameraProjection& view, float left, float right,
                                Cover& out) {
    if (!c.stacked || !c.stripRenderer || !c.bodyRenderer || !c.stripRenderer->IsActiveAndEnabled() ||
        !c.bodyRenderer->IsActiveAndEnabled() || c.stripRenderer->mesh != c.mesh ||
        c.bodyRenderer->mesh != c.body)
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
    const std::vector<Vec3>& strip = c.mesh->vertices;
    const std::vector<Vec3>& body = c.body->vertices;
    const size_t points = strip.size() / 2;
    auto firstAtOrPast = [&](size_t from, float x) {
        size_t lo = from, hi = points;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            (screenX(strip[2 * mid].x) < x ? lo = mid + 1 : hi = mid);
        }
        return lo;
    };
    const size_t atLeft = firstAtOrPast(0, left);
    const size_t first = atLeft > 0 ? atLeft - 1 : 0;
    const size_t last = std::min(firstAtOrPast(first, right), points - 1);
    if (last <= first) return false;
    float top = std::numeric_limits<float>::infinity(), bottom = -top;
    for (size_t k = first; k <= last; ++k) {
        top = std::min(top, strip[2 * k].y);
        bottom = std::max(bottom, body[2 * k + 1].y);
    }
    out = {2 * first,    2 * last,        screenX(strip[2 * first].x),     screenX(strip[2 * last].x),
           screenY(top), screenY(bottom), {map[0], map[1], map[2], map[3]}};
    return true;
}

bool TerrainManager::Stacked(const Mesh& strip, const Mesh& body) {
    // Two rows a point, as Terrain2D lays them: the strip from the surface down to the body's
    // top, the body from there down, two triangles a column in each.
    const size_t n = strip.vertices.size();
    if (n < 4 || n % 2 != 0 || body.vertices.size() != n || strip.triangles.size() != 3 * (n - 2) ||
        body.triangles.size() != 3 * (n - 2))
        return false;
    for (size_t k = 0; 2 * k < n; ++k) {
        const Vec3 t = strip.vertices[2 * k], s = strip.vertices[2 * k + 1], u = body.vertices[2 * k],
                   d = body.vertices[2 * k + 1];
        // Each point's rows stand straight down, in order, and the two meshes meet exactly.
        if (t.z != 0 || s.z != 0 || d.z != 0 || !(s == u) || t.x != s.x || t.x != d.x || !(t.y > s.y) ||
            !(s.y > d.y))
            return false;
        // A point may repeat its neighbour's x: that column is empty, and the next one's left
        // side stands where the last one's right side does.
        if (k > 0 && (!(t.x >= strip.vertices[2 * k - 2].x) || !ColumnMade(strip, k) || !ColumnMade(body, k)))
            return false;
    }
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
    c.stacked = c.mesh && c.body && Stacked(*c.mesh, *c.body);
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
