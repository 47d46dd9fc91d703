#pragma once

#include "engine/scene/Component.h"

namespace rt {

class Button;

// Gives a button its pressed and highlighted look from the first frame: at start it receives a
// pointer-enter, a submit, a pointer-down and a pointer-up, in that order.
class InitialButtonSpiker final : public Component {
public:
    Button* button = nullptr;

    void Start() override;
};

}  // namespace rt
