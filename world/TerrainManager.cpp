#include "world/TerrainManager.h"

#include <string>

#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/scene/World.h"

namespace rt {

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
        strip.mesh = c.mesh;
        strip.material = terrainMaterial;
        strip.sortingOrder = sortingOrder;
        // The body is drawn first so the strip's rim lies over its top edge.
        GameObject& bodyObject = world().CreateObject("body", &c.object->transform);
        auto& body = bodyObject.AddComponent<MeshRenderer>();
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
