/*
 * Looks up enemy weapons and hats by id through one shared template, so a missing item manager and
 * an unknown id both end in a null result.
 */
#include "combat/NpcEquipment.h"

#include "economy/ItemManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

template <class T>
T* Find(const ItemIndex<T>* index, const char* kind, std::string_view id) {
    T* item = index ? index->Find(id) : nullptr;
    // Each item type gets its own flag, so a missing weapon does not silence the first missing
    // hat.
    static bool logged = false;
    if (!item) LogOnce(logged, LogLevel::Warning, "npc: the catalogue has no ", kind, " '", id, "'; enemies go without it");
    return item;
}

}  // namespace

const Weapon* FindNpcWeapon(std::string_view id) {
    ItemManager* items = ItemManager::instance;
    return Find(items ? &items->weaponsById : nullptr, "weapon", id);
}

const Hat* FindNpcHat(std::string_view id) {
    ItemManager* items = ItemManager::instance;
    return Find(items ? &items->hatsById : nullptr, "hat", id);
}

std::shared_ptr<const Sprite> SpriteOf(const Weapon& weapon) { return weapon.sprite; }
std::shared_ptr<const Sprite> SpriteOf(const Hat& hat) { return hat.sprite; }

}  // namespace rt
