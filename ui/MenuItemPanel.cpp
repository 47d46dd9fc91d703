/*
 * Eases a tab title's alpha towards the value for its open or closed state, one frame per call.
 */
#include "ui/MenuItemPanel.h"

#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace rt {

void MenuItemPanel::SetColor() {
    if (!titleText) return;
    const float target = isOpen ? 1.f : kClosedTitleAlpha;
    float alpha = titleText->color.a;
    if (alpha != target) {
        const float step = world().clock.deltaTime;
        // Within one step it lands exactly on the target, so it can't swing around it.
        if (std::fabs(target - alpha) <= step)
            alpha = target;
        else
            alpha += alpha < target ? step : -step;
    }
    titleText->color = {1, 1, 1, alpha};
}

}  // namespace rt
