/*
 * Turns catalogue text into an ItemCatalog and answers whether an item may be worn.
 * ParseItemCatalog parses the JSON, lets the ReadRecord overloads fill the nested records from the
 * root down, then checks the result. Missing defaults or ids reject the whole catalogue, while an
 * out-of-range number is merely replaced with a warning. Sprites, ownership and the links from
 * weapons to categories are not set here; ItemManager adds them when it indexes the catalogue.
 */
#include "economy/ItemCatalog.h"

#include "economy/ItemManager.h"
#include "engine/util/Log.h"
#include "story/StoryManager.h"

namespace rt {

// The stored flag alone is not enough: an owned item with unlockLevel 7 gives false at story level
// 6. Without a StoryManager the level is 0.
bool Item::IsOwned() const {
    const int level = StoryManager::instance ? StoryManager::instance->level : 0;
    return isOwned && (unlockLevel < 1 || unlockLevel <= level);
}

// Goes through the manager so that the item is counted and stored; without one, only the flag in
// memory changes.
void Item::Own() {
    if (ItemManager::instance)
        ItemManager::instance->Own(*this);
    else
        isOwned = true;
}

void ReadRecord(const Json& j, HitVector& v) {
    ReadField(j, "x", v.x);
    ReadField(j, "y", v.y);
}

// A weapon's id is made from its category when the catalogue is indexed, never read.
void ReadRecord(const Json& j, Weapon& w) {
    ReadField(j, "EnglishName", w.EnglishName);
    ReadField(j, "unlockLevel", w.unlockLevel);
}

// Unlike a weapon's, a hat's id is read from the text, and ParseItemCatalog insists on it.
void ReadRecord(const Json& j, Hat& h) {
    ReadField(j, "id", h.id);
    ReadField(j, "EnglishName", h.EnglishName);
    ReadField(j, "unlockLevel", h.unlockLevel);
}

void ReadRecord(const Json& j, WeaponCategory& c) {
    ReadField(j, "id", c.id);
    ReadField(j, "categoryName", c.categoryName);
    ReadField(j, "reach", c.reach);
    ReadField(j, "twoHanded", c.twoHanded);
    ReadField(j, "dualWield", c.dualWield);
    ReadField(j, "hitVectors", c.hitVectors);
    ReadField(j, "weapons", c.weapons);
}

void ReadRecord(const Json& j, ItemCatalog& c) {
    ReadField(j, "weaponCategories", c.weaponCategories);
    ReadField(j, "hats", c.hats);
}

namespace {

// What a weapon family can be and stay playable: a reach the strikes can cover, and knock-back
// that throws an enemy off the roof without hurling him out of the world.
constexpr float kMinReach = 0.3f, kMaxReach = 4.f, kDefaultReach = 0.9f;  // the bare fist's
// Applies to each axis separately and in both directions.
constexpr int kMaxKnockBack = 40;
constexpr HitVector kDefaultKnockBack{6, 8};

void RefuseOutOfRange(WeaponCategory& c) {
    // Written as a negated range test so that a NaN reach is refused too.
    if (!(c.reach >= kMinReach && c.reach <= kMaxReach)) {
        LogWarning("items: weapon family \"", c.id, "\" has reach ", c.reach, ", outside ", kMinReach, "..",
                   kMaxReach, "; using ", kDefaultReach);
        c.reach = kDefaultReach;
    }
    // Only the offending vector is replaced, so the other attacks keep their values and the combo
    // indices stay the same.
    for (HitVector& v : c.hitVectors)
        if (v.x < -kMaxKnockBack || v.x > kMaxKnockBack || v.y < -kMaxKnockBack || v.y > kMaxKnockBack) {
            LogWarning("items: weapon family \"", c.id, "\" has knock-back (", v.x, ", ", v.y, "), beyond ",
                       kMaxKnockBack, "; using (", kDefaultKnockBack.x, ", ", kDefaultKnockBack.y, ")");
            v = kDefaultKnockBack;
        }
}

}  // namespace

ParsedCatalog ParseItemCatalog(std::string_view text) {
    ParsedJson parsed = ParseJson(text);
    if (!parsed) return {nullptr, "not JSON: " + parsed.error};
    if (!parsed.document->is_object()) return {nullptr, "the root is no object"};
    auto catalog = std::make_unique<ItemCatalog>();
    ReadRecord(*parsed.document, *catalog);
    // ItemManager takes front() of these lists unchecked when it needs a default, so an empty one
    // must be refused here.
    if (catalog->weaponCategories.empty() || catalog->weaponCategories.front().weapons.empty())
        return {nullptr, "no default weapon (the first category has no weapons)"};
    if (catalog->hats.empty()) return {nullptr, "no default hat (no hats)"};
    for (WeaponCategory& c : catalog->weaponCategories) {
        // The id is the stem of the weapons' ids and of the animation names.
        if (c.id.empty()) return {nullptr, "a weapon category has no id"};
        RefuseOutOfRange(c);
    }
    for (const Hat& h : catalog->hats)
        if (h.id.empty()) return {nullptr, "a hat has no id"};
    return {std::move(catalog), {}};
}

}  // namespace rt
