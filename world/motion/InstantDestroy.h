#pragma once

#include "engine/scene/Component.h"

namespace rt {

// Marks a stand-in used while laying out the scene: it removes itself when the scene starts.
class InstantDestroy final : public Component {
public:
    void Start() override;
};

}  // namespace rt
