#pragma once

#include "engine/scene/Component.h"

namespace rt {

// The day/night phase; t is restored from the store and written back at every reset.
class AmbientLight final : public Component {
public:
    float t = 0.7f;

    void Start() override;
};

}  // namespace rt
