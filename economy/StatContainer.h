#pragma once

#include "engine/scene/Component.h"

namespace rt {

struct Stat;
class Text;
class UiImage;

// One row of the statistics page.
class StatContainer final : public Component {
public:
    Stat* stat = nullptr;
    UiImage* bg = nullptr;
    Text* descriptionText = nullptr;
    Text* valueText = nullptr;
};

}  // namespace rt
