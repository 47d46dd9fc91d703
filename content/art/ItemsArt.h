#pragma once

#include <memory>

#include "economy/ItemManager.h"
#include "engine/gfx/Sprite.h"

namespace rt::art {

// Every weapon and hat picture, under "Items/Weapons/<id>" and "Items/Hats/<id>"; made once.
//
// Weapons: the grip at the pivot, the blade along local +x, the striking face of fists and the
// edge of axe heads towards local -y; the nine-slice border marks the blade's base and tip.
// Hats: the pivot at the top of the head, up along local +y, facing local +x.
const SpriteRegistry& ItemSprites();
void AddWeaponSprites(SpriteRegistry& registry);
void AddHatSprites(SpriteRegistry& registry);

// A soft white halo the lighting tints over the held blade.
std::shared_ptr<const Sprite> WeaponGlow();
// The worn belt, seen from the side: the band and knot, the hanging tails, their stripes.
std::shared_ptr<const Sprite> WornBeltBand();
std::shared_ptr<const Sprite> WornBeltTails();
std::shared_ptr<const Sprite> WornBeltStripes();

}  // namespace rt::art
