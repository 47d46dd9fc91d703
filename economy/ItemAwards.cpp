// Item awards: what an award changes in ownership, equipment and the statistics.
#include <vector>

#include "economy/ItemManager.h"
#include "economy/StatManager.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"
#include "story/StoryManager.h"
#include "sound/AudioManager.h"

namespace rt {

namespace {
constexpr int kDuplicatesStat = 12;

bool Unlocked(const Item& item) {
    int level = StoryManager::instance ? StoryManager::instance->level : 0;
    return item.unlockLevel < 1 || item.unlockLevel <= level;
}

template <class T>
std::vector<T*> Candidates(const ItemIndex<T>& items, const char* defaultId) {
    std::vector<T*> out;
    for (T* item : items)
        if (item->id != defaultId && Unlocked(*item)) out.push_back(item);
    return out;
}

void CountDuplicate() {
    StatManager* stats = StatManager::instance;
    if (!stats) return;
    Stat& duplicates = stats->stats[kDuplicatesStat];
    duplicates.UpdateStat(duplicates.value + 1);
    stats->UpdateStats();
}

// A duplicate changes nothing; a new item is owned and becomes the current one.
template <class T>
bool Award(ItemManager& items, T*& current, T*& previous, T* item) {
    previous = current;
    current = item;
    if (item->IsOwned()) {
        CountDuplicate();
        current = previous;
        return false;
    }
    items.Own(*item);
    return true;
}
}  // namespace

void ItemManager::GotItem() {
    int type = world().random.Range(1, 3);
    std::vector<std::string> ids;
    if (type == 1)
        for (Weapon* w : Candidates(weaponsById, "fist0")) ids.push_back(w->id);
    else
        for (Hat* h : Candidates(hatsById, "hat0")) ids.push_back(h->id);
    if (ids.empty()) return;
    GotItem(type, ids[static_cast<size_t>(world().random.Range(0, static_cast<int>(ids.size())))], false, false);
}

void ItemManager::GotItem(int type, const std::string& id, bool isBelt, bool) {
    // A belt is saved by the story when its award closes; nothing is owned here.
    if (isBelt) return;
    if (type == 1) {
        Weapon* weapon = weaponsById.Find(id);
        if (!weapon) {
            LogWarning("items: no weapon '", id, "' to award");
            return;
        }
        Award(*this, currentWeapon, previousWeapon, weapon);
    } else {
        Hat* hat = hatsById.Find(id);
        if (!hat) {
            LogWarning("items: no hat '", id, "' to award");
            return;
        }
        Award(*this, currentHat, previousHat, hat);
    }
    if (AudioManager::instance) AudioManager::instance->GotItemItemSound();
    // Worn and stored at once: a new item is now the equipment, a duplicate leaves it as it was.
    EquipCurrentWeapon(true);
    EquipCurrentHat(true);
}

void ItemManager::GotCoin(int) {
    // The caller adds the coins; the award only announces them.
    if (AudioManager::instance) AudioManager::instance->GotItemCoinSound();
}

}  // namespace rt
