/*
 * Recolours a belt by overwriting every renderer in one list, leaving the other list alone.
 */
#include "economy/KungfuBelt.h"

#include "engine/gfx/SpriteRenderer.h"

namespace rt {

void KungfuBelt::SetMainColor(Color color) {
    for (SpriteRenderer* r : mainSrs) r->color = color;
}

void KungfuBelt::SetAltColor(Color color) {
    for (SpriteRenderer* r : altSrs) r->color = color;
}

}  // namespace rt
