#pragma once

#include "engine/scene/Component.h"

namespace rt {

// On the ground the bodies land on: a body part touching it tells its enemy it has fallen,
// and the body stays with the ground from then on.
class FallTest final : public Component {
public:
    void OnCollisionEnter(GameObject& other) override;
};

}  // namespace rt
