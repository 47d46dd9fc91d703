#pragma once

namespace rt {

class CanvasGroup;

namespace Helpers {

// One frame of fading a panel in (isOpen) or out at `speed` alpha per real second, so it also
// works while play is frozen. An opening panel is activated first; a closed one is
// deactivated once it reaches 0. isButton also switches its pointer interaction.
void UpdateCanvasVisibilty(CanvasGroup& cg, float speed, bool isOpen, bool isButton);

}  // namespace Helpers
}  // namespace rt
