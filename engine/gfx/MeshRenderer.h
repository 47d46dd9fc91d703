#pragma once

#include <memory>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Renderer.h"

namespace rt {

// Draws a mesh at its transform with a material; both may be shared between renderers.
// Vertex colours (white when absent) are multiplied by the material's "_Color".
class MeshRenderer final : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    void Draw(DrawList& out, const CameraProjection& view) override;
};

}  // namespace rt
