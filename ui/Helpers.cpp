/*
 * Fades a CanvasGroup by one frame's share and ties its object's active flag to the fade, so
 * callers repeat the call each frame with the state they want.
 */
#include "ui/Helpers.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

namespace rt::Helpers {

void UpdateCanvasVisibilty(CanvasGroup& cg, float speed, bool isOpen, bool isButton) {
    GameObject& object = cg.gameObject();
    const float step = object.world().clock.unscaledDeltaTime * speed;
    if (isOpen) {
        if (!object.ActiveSelf()) {
            cg.alpha = 0;
            object.SetActive(true);
        }
        if (cg.alpha < 1) cg.alpha += step;
        if (cg.alpha > 1) cg.alpha = 1;
    } else {
        if (!object.ActiveSelf()) return;
        if (cg.alpha > 0) cg.alpha -= step;
        if (cg.alpha < 0) cg.alpha = 0;
        // Exact comparison works because the line above clamps any overshoot to 0.
        if (cg.alpha == 0) object.SetActive(false);
    }
    if (isButton) {
        cg.interactable = isOpen;
        cg.blocksRaycasts = isOpen;
    }
}

}  // namespace rt::Helpers
