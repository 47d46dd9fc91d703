#pragma once

#include "engine/scene/Component.h"
#include "engine/util/Vec.h"

namespace rt {

class Camera;
class GameObject;

// A scenery layer that follows the camera rig with parallax: a factor of 0 keeps it fixed to
// the rig (infinitely far), 1 leaves it standing in the world. Optionally it sinks as the camera
// moves in (tree lines) or moves in depth as the camera zooms.
class BackgroundLayer final : public Component {
public:
    GameObject* mover = nullptr;  // the camera rig the layer is a child of
    Vec3 offset;
    Vec3 camOffset;
    float originalY = 0;
    float parallaxFactor = 0;
    bool zoomEffectOn = false;
    bool bgTrees = false;
    float zoomOffset = 0;
    Vec3 startingOffset;
    Camera* camera = nullptr;  // the main camera when not set

    void Start() override;
    void LateUpdate() override;

private:
    // The camera's z in the travelling frame: its zoom, -9 at rest.
    float CameraZ();
};

}  // namespace rt
