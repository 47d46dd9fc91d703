#pragma once

#include "engine/scene/Component.h"

namespace rt {

// A settings switch.
class MenuToggle final : public Component {
public:
    bool isOn = true;
};

}  // namespace rt
