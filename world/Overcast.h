#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/util/Color.h"

namespace rt {

// The rain and snow overcast, laid over the sky, the stars, the sun and the moon by mixing
// their own colours towards the fog's, as a layer of fog drawn over them would show them,
// but without a blended layer filling the whole screen.
class Overcast final : public Component {
public:
    // The copy of `sprite` to draw in its place, mixed as the overcast is now.
    std::shared_ptr<const Sprite> Cover(std::shared_ptr<const Sprite> sprite);
    // Mixes every copy `amount` (0 clear, 1 all fog) of the way towards `fog`; only on a change.
    void Set(Color fog, float amount);

    float Amount() const { return amount_; }

private:
    struct Copy {
        std::shared_ptr<const Sprite> original;
        std::shared_ptr<Sprite> mixed;
    };
    void Mix(Copy& copy) const;

    std::vector<Copy> copies_;
    Color fog_;
    float amount_ = 0;
};

}  // namespace rt
