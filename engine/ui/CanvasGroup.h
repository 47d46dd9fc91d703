#pragma once

#include "engine/scene/Component.h"

namespace rt {

// Fades and locks a whole branch of the interface: alpha multiplies into every child's,
// interactable switches its buttons, blocksRaycasts lets pointer presses through.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace rt
