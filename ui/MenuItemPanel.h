#pragma once

#include "engine/scene/Component.h"

namespace rt {

class CanvasGroup;
class Text;

// One tab of the main menu: its content and its title in the tab row.
class MenuItemPanel final : public Component {
public:
    static constexpr float kClosedTitleAlpha = 100.f / 255.f;

    CanvasGroup* canvasGroup = nullptr;
    Text* titleText = nullptr;
    bool isOpen = false;

    // The title is bright on the open tab and dim on the others, easing in game time.
    void SetColor();
};

}  // namespace rt
