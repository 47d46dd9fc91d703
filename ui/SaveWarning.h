#pragma once

#include "engine/scene/Component.h"

namespace rt {

class GameObject;

// Shows its label while the store cannot keep progress (a save file that cannot be written, or
// writes failing at the moment), so the player knows this session is not being kept.
class SaveWarning final : public Component {
public:
    GameObject* label = nullptr;

    void Update() override;
};

}  // namespace rt
