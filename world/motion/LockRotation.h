#pragma once

#include "engine/scene/Component.h"

namespace rt {

// A billboard: its object turns with the main camera.
class LockRotation final : public Component {
public:
    void LateUpdate() override;
};

}  // namespace rt
