#pragma once

#include <array>
#include <memory>

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Component.h"
#include "world/Terrain2D.h"

namespace rt {

class Camera;
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
struct CameraProjection;

// The ground: two chunk objects (mesh0, mesh1) rebuilt in turn ahead of the camera, at most
// one a frame. Works in its own frame, so the scene can scale the hills to the world; when the
// camera is sent back behind the ground it holds, the ground starts over from the run-in.
class TerrainManager final : public Component {
public:
    static constexpr float kChunkLength = 3500;

    ShapeMaterial physicsMaterial;
    std::shared_ptr<Material> terrainMaterial;
    Camera* camera = nullptr;  // the main camera when not set
    TerrainLook look;
    int textureSize = 10;  // the lit strip's thickness
    int sortingOrder = 0;  // of the strip; the body is drawn just before it

    void Awake() override;
    void Update() override;

    Terrain2D* Terrain() { return _terrain.get(); }
    GameObject* TerrainObject(int i) { return chunks_[static_cast<size_t>(i)].object; }
    int CurrentTerrainObjectIndex() const { return _currentTerrainObjectIndex; }
    float MeshMaxX() const { return _meshMaxX; }
    // The camera's x in the ground's frame.
    float CameraX();
    // Where the ground hides everything drawn before it all across the screen, as it lies in
    // `view`: from `bottom` (minus infinity: below the screen's bottom edge) up to `top`, in
    // pixels above the screen's middle; `top` is minus infinity when that cannot be shown.
    struct Band {
        float bottom, top;
    };
    Band CoverBand(const CameraProjection& view) const;

private:
    struct ChunkObject {
        GameObject* object = nullptr;
        MeshRenderer *stripRenderer = nullptr, *bodyRenderer = nullptr;
        std::shared_ptr<Mesh> mesh, body;
        bool stacked = false;  // its meshes are columns standing straight down, checked as built
        TerrainChunk chunk;
        float startX = 0;
    };
    // The columns of one chunk under the screen, from `left` to `right` pixels.
    struct Cover {
        size_t first = 0, last = 0;  // the strip's top vertices at the ends of those columns
        float from = 0, to = 0;      // their screen x
        float top = 0;               // the lowest screen y of their tops, pixels above the middle
        float bottom = 0;            // the highest of their bodies' bottoms
        float map[4] = {};           // local x, y to the screen: x * map[0] + map[1], y * map[2] + map[3]
    };
    static bool ChunkCover(const ChunkObject& c, const CameraProjection& view, float left, float right,
                           Cover& out);
    static bool Stacked(const Mesh& strip, const Mesh& body);
    std::unique_ptr<Terrain2D> MakeTerrain();
    void StartOver();
    void BuildNextChunk();

    float screenWidth_ = 1280;
    int chunksBuilt_ = 0;

    std::unique_ptr<Terrain2D> _terrain;
    std::array<ChunkObject, 2> chunks_;
    int _currentTerrainObjectIndex = -1;
    float _meshMaxX = 0;
};

}  // namespace rt
