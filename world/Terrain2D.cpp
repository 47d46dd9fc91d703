/*
 * Turns key points into one ground chunk at a time. GenerateMeshWithWidth picks the range of
 * points, DrawMesh samples it into surface_, and the strip, the body and the collision outline are
 * all built from those samples. Each chunk begins at the key point where the last one ended, so
 * calls must come with growing widths.
 */
#include "world/Terrain2D.h"

#include <cmath>

#include "engine/gfx/Mesh.h"
#include "engine/physics/EdgeCollider2D.h"

namespace rt {

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kSkirt = 5000;

// Two triangles between the vertex pairs of points k - 1 and k of a two-row strip.
void AddStripQuad(Mesh& m, uint32_t k) {
    // For k = 1 this joins vertices 0 to 3 as 2, 1, 0 and 3, 1, 2; k = 0 has no earlier pair to
    // join.
    uint32_t top = 2 * k;
    m.triangles.insert(m.triangles.end(), {top, top - 1, top - 2, top + 1, top - 1, top});
}
}  // namespace

Terrain2D::Terrain2D(Random& random, float screenWidth) : terrainGenerator(random, screenWidth) {
    surface_.reserve(1024);
}

void Terrain2D::GenerateMeshWithWidth(float width, TerrainChunk& chunk) {
    // Reads the old end index before it is overwritten below: the previous chunk's last key point
    // becomes entry 0, so the two chunks meet.
    terrainGenerator.ResetToLastUsedIndex(_toKeyPointIndex);
    _fromKeyPointIndex = 0;
    _toKeyPointIndex = 1;
    while (terrainGenerator[_toKeyPointIndex].x < width &&
           _toKeyPointIndex + 1 < TerrainGenerator::kBufferSize)
        ++_toKeyPointIndex;
    DrawMesh(chunk);
}

void Terrain2D::DrawMesh(TerrainChunk& chunk) {
    surface_.clear();
    for (int i = _fromKeyPointIndex + 1; i <= _toKeyPointIndex; ++i) {
        Vec3 p = terrainGenerator[i - 1];
        Vec3 q = terrainGenerator[i];
        int n = static_cast<int>(std::ceil((q.x - p.x) / static_cast<float>(terrainSegmentWidth)));
        // Samples stop short of q, which the next pair starts with; only the last pair adds it.
        // From x = 0 to 650 at 20 units, n is 33 and a step about 19.7.
        int m = i == _toKeyPointIndex ? n + 1 : n;
        if (m < 0) continue;  // the run-in pair points backwards
        surface_.push_back(p);
        // k = 0 gives p again, so each pair opens with a zero-width column.
        for (int k = 0; k < m; ++k) {
            float f = static_cast<float>(k) / static_cast<float>(n);
            surface_.push_back({p.x + static_cast<float>(k) * (q.x - p.x) / static_cast<float>(n),
                                (p.y + q.y) / 2 + (p.y - q.y) / 2 * std::cos(kPi * f), p.z});
        }
    }
    if (chunk.mesh) {
        Mesh& mesh = *chunk.mesh;
        mesh.Clear();
        auto size = static_cast<float>(textureSize);
        for (size_t k = 0; k < surface_.size(); ++k) {
            Vec3 s = surface_[k];
            mesh.vertices.push_back(s);
            mesh.uvs.push_back({s.x / size, 1});
            mesh.colors.push_back(look.rim);
            mesh.vertices.push_back({s.x, s.y - size, s.z});
            mesh.uvs.push_back({s.x / size, 0});
            mesh.colors.push_back(look.strip);
            if (k >= 1) AddStripQuad(mesh, static_cast<uint32_t>(k));
        }
        mesh.RecalculateBounds();
    }
    if (chunk.body) DrawBody(*chunk.body);
    AddMeshCollider(chunk, surface_);
}

void Terrain2D::DrawBody(Mesh& body) {
    body.Clear();
    auto size = static_cast<float>(textureSize);
    for (size_t k = 0; k < surface_.size(); ++k) {
        Vec3 s = surface_[k];
        // Computed just as the strip's lower row is, so the meshes meet exactly;
        // TerrainManager::Stacked compares the two for equality.
        body.vertices.push_back({s.x, s.y - size, s.z});
        body.colors.push_back(look.body);
        body.vertices.push_back({s.x, s.y - size - look.bodyDepth, s.z});
        body.colors.push_back(look.bodyDeep);
        if (k >= 1) AddStripQuad(body, static_cast<uint32_t>(k));
    }
    body.RecalculateBounds();
}

void Terrain2D::AddMeshCollider(TerrainChunk& chunk, const std::vector<Vec3>& borderVerts) {
    // With no surface points the collider keeps its previous outline.
    if (!chunk.collider || borderVerts.empty()) return;
    // A side-on world: the outline in x/y is the whole collision shape.
    std::vector<Vec2>& outline = chunk.collider->points;
    outline.clear();
    outline.push_back({borderVerts.front().x, borderVerts.front().y - kSkirt});
    for (Vec3 v : borderVerts) outline.push_back({v.x, v.y});
    outline.push_back({borderVerts.back().x, borderVerts.back().y - kSkirt});
    chunk.collider->Rebuild();
}

}  // namespace rt
