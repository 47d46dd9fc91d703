#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace rt {

class GameObject;
class Random;
class SpriteRenderer;

// One carriage placement in the endless row, with its five window lights.
struct Vagon {
    Vagon(GameObject& carriage, Random& random) : go(&carriage) { DrawLights(random); }
    // Lights all five windows, then puts out three random ones (repeats allowed): 2 to 4 stay lit.
    void DrawLights(Random& random);
    float X() const;

    std::array<SpriteRenderer*, 5> lights{};
    GameObject* go = nullptr;
    Vagon* next = nullptr;
    Vagon* previous = nullptr;
};

// The row of seven carriages under the fighter: follows the player and recycles its ends
// around the camera. Positions are in the travelling frame the fighters share.
class TrainManager final : public Component {
public:
    static TrainManager* instance;
    static constexpr float vagonDistance = 3.3f;

    std::vector<GameObject*> trainVagonObjects;  // six: 0-2 go left of the centre, 3-5 right
    GameObject* centerVagonObject = nullptr;
    GameObject* playerObject = nullptr;
    Transform* cameraTransform = nullptr;
    std::vector<Vagon*> vagons;
    Vagon* leftMostVagon = nullptr;
    Vagon* rightMostVagon = nullptr;
    Vagon* centerVagon = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SetCenterVagon(int side, float distance);
    void CheckVagonPositions();

private:
    float PlayerX() const;
    float CameraX() const;
    std::vector<std::unique_ptr<Vagon>> wrappers_;
};

}  // namespace rt
