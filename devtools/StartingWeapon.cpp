#include "devtools/StartingWeapon.h"

#include "economy/ItemManager.h"
#include "engine/util/Log.h"

namespace rt {

// The item manager dresses the fighter in a delayed call of its own Start; this one comes after.
void StartingWeapon::Start() {
    Invoke(
        0, [this] { PutOn(); }, "PutOn");
}

void StartingWeapon::PutOn() {
    ItemManager* items = ItemManager::instance;
    if (!items) return;
    Weapon* weapon = items->weaponsById.Find(weaponId);
    if (!weapon) {
        LogWarning("devtools: no weapon \"", weaponId, "\" in the catalogue; keeping \"",
                   items->currentWeapon->id, "\"");
        return;
    }
    items->currentWeapon = weapon;
    items->EquipCurrentWeapon(false);
    LogInfo("devtools: wearing \"", weaponId, "\"");
}

}  // namespace rt
