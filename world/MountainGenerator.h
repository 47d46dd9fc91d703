#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/util/Vec.h"

namespace rt {

class Camera;
class Material;
class Mesh;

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

    void Start() override;
    void LateUpdate() override;

    void Generate();
    const Mesh* GetMesh() const { return mesh_.get(); }

private:
    // Survivors of the candidate steps 1 ... steps - 2 after keeping `keep` of them.
    void PickSteps(int steps, int keep);
    void AddSpikes(Vec2 from, Vec2 step, float unit);
    float CameraX();

    std::shared_ptr<Mesh> mesh_;
    std::vector<int> candidates_;
};

}  // namespace rt
