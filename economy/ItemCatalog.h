#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/res/Json.h"
#include "engine/util/Vec.h"

namespace rt {

struct HitVector {
    int x = 0;
    int y = 0;
};

struct WeaponCategory;

// What weapons and hats share: name, unlock level, picture and ownership.
struct Item {
    std::string id;
    std::string EnglishName;
    int unlockLevel = 0;
    std::shared_ptr<const Sprite> sprite;
    bool isOwned = false;

    // Owned and wearable at the current story level.
    bool IsOwned() const;
    // Counts and stores the item as acquired; callers only own items not owned yet.
    void Own();
    const std::string& GetName() const { return EnglishName; }
};

struct Weapon final : Item {
    WeaponCategory* category = nullptr;
    int index = 0;
    int totalIndex = 0;
    Vec2 startPos;  // blade base and tip relative to the pivot, world units
    Vec2 endPos;
};

struct Hat final : Item {
    int index = 0;
};

// A weapon family: reach, grip and the knock-back of each of the four attacks.
struct WeaponCategory {
    std::string id;
    std::string categoryName;
    float reach = 0;
    bool twoHanded = false;
    bool dualWield = false;
    std::vector<HitVector> hitVectors;
    std::vector<Weapon> weapons;
    int index = 0;
    int weaponCount = 0;
};

// The catalogue as read from "ItemConfig". Weapons point at their categories, so the
// catalogue lives at one address (held by unique_ptr) once it is linked.
struct ItemCatalog {
    std::vector<WeaponCategory> weaponCategories;
    std::vector<Hat> hats;
};

void ReadRecord(const Json& j, HitVector& v);
void ReadRecord(const Json& j, Weapon& w);
void ReadRecord(const Json& j, Hat& h);
void ReadRecord(const Json& j, WeaponCategory& c);
void ReadRecord(const Json& j, ItemCatalog& c);

struct ParsedCatalog {
    std::unique_ptr<ItemCatalog> catalog;  // null when the text is unusable
    std::string error;
};

// Parses and checks a catalogue: the defaults (first weapon of the first category, first hat)
// must exist. Never throws.
ParsedCatalog ParseItemCatalog(std::string_view text);

// Items by id, iterated in catalogue order.
template <class T>
class ItemIndex final {
public:
    // False (and nothing added) when the id is taken.
    bool Add(T& item) {
        if (!byId_.emplace(item.id, &item).second) return false;
        ordered_.push_back(&item);
        return true;
    }
    T* Find(std::string_view id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }
    bool Contains(std::string_view id) const { return byId_.find(id) != byId_.end(); }
    size_t size() const { return ordered_.size(); }
    bool empty() const { return ordered_.empty(); }
    auto begin() const { return ordered_.begin(); }
    auto end() const { return ordered_.end(); }
    void Clear() {
        byId_.clear();
        ordered_.clear();
    }

private:
    std::map<std::string, T*, std::less<>> byId_;
    std::vector<T*> ordered_;
};

}  // namespace rt
