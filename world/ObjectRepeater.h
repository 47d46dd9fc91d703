#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace rt {

class GameObject;

// Scatters props around the start and re-places each one ahead of the camera once it is more
// than 15 units behind it.
class ObjectRepeater final : public Component {
public:
    std::vector<GameObject*> objects;
    float minDist = 0;
    float maxDist = 0;
    float minYOffset = 0;
    float maxYOffset = 0;

    void Start() override { PlaceAll(); }
    void Update() override;
    void ResetPosition();

private:
    void PlaceAll();
    void Place(GameObject& o, float aheadOf, float lo, float hi);
};

}  // namespace rt
