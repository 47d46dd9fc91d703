/*
 * Plays one complete pointer click, plus a submit, on the assigned button; without one, Start does
 * nothing.
 */
#include "world/motion/InitialButtonSpiker.h"

#include "engine/ui/Button.h"

namespace rt {

void InitialButtonSpiker::Start() {
    if (!button) return;
    UiPointer pointer;
    button->PointerEnter(pointer);
    button->Submit();
    button->PointerDown(pointer);
    button->PointerUp(pointer);
}

}  // namespace rt
