#pragma once

#include <vector>

#include "engine/util/Color.h"
#include "world/TerrainGenerator.h"

namespace rt {

class EdgeCollider2D;
class Mesh;

// The meshes one ground chunk is built into: the lit strip along the hill line, the dark body
// under it, and the collision outline.
struct TerrainChunk {
    Mesh* mesh = nullptr;
    Mesh* body = nullptr;  // optional
    EdgeCollider2D* collider = nullptr;
};

// Colours of a chunk: a lit rim fading down the strip into the body, which darkens with depth.
struct TerrainLook {
    Color rim{1, 1, 1, 1};
    Color strip{1, 1, 1, 1};
    Color body{1, 1, 1, 1};
    Color bodyDeep{1, 1, 1, 1};
    float bodyDepth = 0;  // how far the body reaches below the strip
};

// Builds the next ground chunk from the generator's key points: the surface follows a half
// cosine between key points, about one point every terrainSegmentWidth units.
class Terrain2D final {
public:
    Terrain2D(Random& random, float screenWidth);

    TerrainGenerator terrainGenerator;
    int _fromKeyPointIndex = 0;
    int _toKeyPointIndex = 0;
    int terrainSegmentWidth = 20;
    int textureSize = 10;  // the strip's thickness and the texture's repeat along x
    TerrainLook look;

    // Builds the chunk that reaches at least x = width.
    void GenerateMeshWithWidth(float width, TerrainChunk& chunk);
    void DrawMesh(TerrainChunk& chunk);
    // The outline: the surface with 5000-unit drops at both ends.
    void AddMeshCollider(TerrainChunk& chunk, const std::vector<Vec3>& borderVerts);
    // The last chunk's surface points, left to right.
    const std::vector<Vec3>& SurfacePoints() const { return surface_; }

private:
    void DrawBody(Mesh& body);

    std::vector<Vec3> surface_;
};

}  // namespace rt
