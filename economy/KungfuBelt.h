#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/util/Color.h"

namespace rt {

class BoneFollower;
class SpriteRenderer;

// A worn belt: the pieces in its main colour, the stripe pieces, and the bone it rides on.
class KungfuBelt final : public Component {
public:
    std::vector<SpriteRenderer*> mainSrs;
    std::vector<SpriteRenderer*> altSrs;
    BoneFollower* boneFollower = nullptr;

    void SetMainColor(Color color);
    void SetAltColor(Color color);
};

}  // namespace rt
