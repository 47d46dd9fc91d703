#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace rt {

// The developer's choice of weapon for this start: worn once the stored items are on, whether
// owned or not, and never saved, so a player's progress is left as it was.
class StartingWeapon final : public Component {
public:
    std::string weaponId;

    void Start() override;

private:
    void PutOn();
};

}  // namespace rt
