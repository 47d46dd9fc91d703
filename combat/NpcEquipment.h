#pragma once

#include <memory>
#include <string_view>

namespace rt {

class Sprite;
struct Hat;
struct Weapon;

// The catalogue items enemies wear, looked up in the item manager; null (logged once) when the
// catalogue lacks the id.
const Weapon* FindNpcWeapon(std::string_view id);
const Hat* FindNpcHat(std::string_view id);
std::shared_ptr<const Sprite> SpriteOf(const Weapon& weapon);
std::shared_ptr<const Sprite> SpriteOf(const Hat& hat);

}  // namespace rt
