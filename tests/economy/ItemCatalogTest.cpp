/*
 * Checks how catalogue text and stored values become the items a player owns and wears. Each test
 * builds an ItemWorld, which prepares the store and the catalogue and runs one frame, and then
 * reads the ItemManager's lists and current items. Some tests use the shipped catalogue, others a
 * small one whose numbers are easy to follow. The worn item results from three conditions
 * together: the id is known, the item is owned, and the story level reaches its unlock level. When
 * one fails, the manager falls back to an earlier choice or to fist0 and hat0.
 */
#include <gtest/gtest.h>

#include <set>

#include "economy/ItemManager.h"
#include "story/StoryManager.h"
#include "tests/economy/ItemWorld.h"

namespace rt {

namespace {

// A catalogue of `fists` fist weapons, then one dagger category of two.
std::string SmallCatalog(int fists) {
    std::string weapons;
    // The weapons get a display name but no id. Ids such as fist0 and dagger1 come from the
    // category's id in lower case and the position in it.
    for (int i = 0; i < fists; ++i) weapons += std::string(i ? "," : "") + "{\"EnglishName\":\"F" + std::to_string(i) + "\"}";
    // The knock-back vectors all differ, so a result shows which category and entry it came from.
    // Of the weapons only D0 has an unlock level, 2; the others leave it out and count as
    // available from the start.
    return R"({"weaponCategories":[
        {"id":"Fist","reach":0.9,"hitVectors":[{"x":8,"y":6},{"x":9,"y":7},{"x":6,"y":10},{"x":12,"y":5}],
         "weapons":[)" + weapons + R"(]},
        {"id":"Dagger","dualWield":true,"hitVectors":[{"x":1,"y":2},{"x":3,"y":4},{"x":5,"y":6},{"x":7,"y":8}],
         "weapons":[{"EnglishName":"D0","unlockLevel":2},{"EnglishName":"D1"}]}],
      "hats":[{"id":"hat0"},{"id":"viking","unlockLevel":0},{"id":"crown","unlockLevel":5}]})";
}

}  // namespace

TEST(ItemCatalog, ShipsEveryItemTheGameNamesAndAWorthwhileCollection) {
    ItemWorld w;
    ItemManager& items = w.Items();
    for (const char* id : {"fist0", "fist6", "fist7", "dagger1", "dagger2", "dagger3", "dagger4", "dagger5", "dagger6",
                           "dagger7", "sword1h0", "sword1h6", "sword1h7", "sword2h5", "sword2h6", "sword2h7", "spear5",
                           "spear6", "axe5", "axe6", "axe7", "axe8"})
        EXPECT_TRUE(items.weaponsById.Contains(id)) << id;
    for (const char* id : {"hat0", "viking", "samurai", "goku", "paperbag", "graduate", "paimei", "troll", "beertime",
                           "laurelwreath", "bowlerhat", "emperor", "hennin", "porkpiehat", "masterchef",
                           "maskofthedead", "hornedhelm", "sparrow", "theking"})
        EXPECT_TRUE(items.hatsById.Contains(id)) << id;
    EXPECT_GE(items.hatsById.size(), 30u);

    // The order of the rows is part of the check: row c must describe the category whose index is
    // c.
    const struct {
        const char* id;
        bool twoHanded, dualWield;
    } families[] = {{"Fist", false, false},   {"Dagger", false, true}, {"Sword1h", false, false},
                    {"Sword2h", true, false}, {"Spear", true, false},  {"Axe", false, false}};
    std::set<int> levels;
    int expectedTotal = 0;
    for (size_t c = 0; c < std::size(families); ++c) {
        int count = 0;
        // The whole list is walked once per family, and only weapons of category c are kept. count
        // is the index expected inside the family, and expectedTotal is the number of weapons in
        // the families before it. With eight fists, the first dagger must have index 0 and
        // totalIndex 8.
        for (const Weapon* weapon : items.weaponsById) {
            if (weapon->category->index != static_cast<int>(c)) continue;
            const WeaponCategory& category = *weapon->category;
            EXPECT_EQ(category.id, families[c].id);
            EXPECT_EQ(category.twoHanded, families[c].twoHanded) << category.id;
            EXPECT_EQ(category.dualWield, families[c].dualWield) << category.id;
            EXPECT_EQ(category.hitVectors.size(), 4u) << category.id;
            EXPECT_GT(category.reach, 0.5f) << category.id;
            EXPECT_EQ(weapon->index, count);
            EXPECT_EQ(weapon->totalIndex, expectedTotal + count);
            EXPECT_FALSE(weapon->EnglishName.empty()) << weapon->id;
            levels.insert(weapon->unlockLevel);
            ++count;
        }
        EXPECT_GE(count, 8) << families[c].id;
        expectedTotal += count;
    }
    for (const Hat* hat : items.hatsById) levels.insert(hat->unlockLevel);
    // The set is sorted, so its first and last elements are the lowest and highest unlock levels
    // over weapons and hats together.
    EXPECT_EQ(*levels.begin(), 0);
    EXPECT_EQ(*levels.rbegin(), 16);
    // Levels 0 to 16 are 17 values, so at most two of them may have no item.
    EXPECT_GE(levels.size(), 15u);  // spread over the belts

    for (const Weapon* w2 : items.npcWeapons) {
        EXPECT_EQ(w2->unlockLevel, 0) << w2->id;
        EXPECT_FALSE(w2->category->twoHanded) << w2->id;
    }
    // The loop above would also pass on an empty list, so the list must be shown to have entries.
    EXPECT_FALSE(items.npcWeapons.empty());
    for (const Hat* hat : items.npcHats) EXPECT_EQ(hat->unlockLevel, 0) << hat->id;
}

TEST(ItemCatalog, IdsAndIndicesRunOverTheCategoriesInOrder) {
    ItemWorld w({}, SmallCatalog(8));
    ItemManager& items = w.Items();
    ASSERT_TRUE(items.weaponsById.Contains("fist7"));
    const Weapon& dagger = *items.weaponsById.Find("dagger0");
    // The total index runs on from the eight fists (0 to 7), while the index inside the category
    // starts again at 0.
    EXPECT_EQ(dagger.totalIndex, 8);
    EXPECT_EQ(dagger.index, 0);
    EXPECT_EQ(dagger.category->index, 1);
    EXPECT_EQ(dagger.category->weaponCount, 2);
    EXPECT_EQ(items.weaponsById.Find("dagger1")->totalIndex, 9);
    std::vector<std::string> order;
    // Iteration follows the catalogue, not the alphabet, which would put dagger1 before fist0.
    for (const Weapon* weapon : items.weaponsById) order.push_back(weapon->id);
    EXPECT_EQ(order.front(), "fist0");
    EXPECT_EQ(order.back(), "dagger1");
    EXPECT_EQ(items.hatsById.Find("crown")->index, 2);
    // Enemies take the always-available one-handed weapons and hats.
    EXPECT_EQ(items.npcWeapons.size(), 9u);
    // hat0 and viking are at level 0; crown needs level 5.
    EXPECT_EQ(items.npcHats.size(), 2u);
}

TEST(ItemCatalog, AnUnusableCatalogueLeavesBareFistsAndNoHat) {
    // The first text is broken JSON and the second has the wrong top-level type. The other two are
    // valid JSON that lacks a weapon category or a hat, which is just as unusable.
    for (const char* text : {"{", "[1,2]", R"({"weaponCategories":[],"hats":[{"id":"hat0"}]})",
                             R"({"weaponCategories":[{"id":"Fist","weapons":[{}]}],"hats":[]})"}) {
        ItemWorld w({}, text);
        ItemManager& items = w.Items();
        EXPECT_EQ(items.currentWeapon->id, "fist0") << text;
        EXPECT_EQ(items.currentHat->id, "hat0") << text;
        EXPECT_EQ(items.GetIdleString(), "FistIdle");
        // This is the first knock-back entry of the built-in fists. It differs from {6, 8}, which
        // replaces a single refused entry in a catalogue that loads.
        EXPECT_EQ(items.GetImpactVector(0), (Vec2{8, 6}));
    }
}

// A family whose values make the game unwinnable is refused value by value, with the default.
TEST(ItemCatalog, OutOfRangeReachAndKnockBackReadAsTheDefaults) {
    struct Case {
        const char* reach;
        const char* hitVector;
        float expectedReach;
        Vec2 expectedImpact;
    };
    // Reach and knock-back are judged apart: a refused reach reads as 0.9 and leaves {11, 7}
    // alone. A knock-back vector is replaced as a whole, so an x of -999 also discards the valid y
    // of 7 and gives {6, 8}.
    const Case cases[] = {
        {"1.3", R"({"x":11,"y":7})", 1.3f, {11, 7}},  {"-5", R"({"x":11,"y":7})", 0.9f, {11, 7}},
        {"0", R"({"x":11,"y":7})", 0.9f, {11, 7}},    {"1e9", R"({"x":11,"y":7})", 0.9f, {11, 7}},
        {"1.3", R"({"x":-999,"y":7})", 1.3f, {6, 8}}, {"1.3", R"({"x":3,"y":2147483647})", 1.3f, {6, 8}},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"weaponCategories":[{"id":"Fist","reach":)") + c.reach +
                                 R"(,"hitVectors":[)" + c.hitVector + R"(],"weapons":[{}]}],"hats":[{"id":"hat0"}]})";
        ItemWorld w({}, text);
        ItemManager& items = w.Items();
        EXPECT_FLOAT_EQ(items.currentWeapon->category->reach, c.expectedReach) << text;
        EXPECT_EQ(items.GetImpactVector(0), c.expectedImpact) << text;
    }
}

TEST(ItemCatalog, FreshInstallOwnsAndWearsOnlyTheDefaults) {
    ItemWorld w;
    ItemManager& items = w.Items();
    // The default weapon and the default hat count as owned although the store holds nothing about
    // them.
    EXPECT_EQ(items.itemCount, 2);
    EXPECT_EQ(items.currentWeapon->id, "fist0");
    EXPECT_EQ(items.currentHat->id, "hat0");
    EXPECT_TRUE(items.currentWeapon->IsOwned());
    EXPECT_TRUE(items.currentHat->IsOwned());
    EXPECT_FALSE(items.weaponsById.Find("fist1")->IsOwned());
    EXPECT_FALSE(items.hatsById.Find("viking")->IsOwned());
    EXPECT_EQ(items.GetAttackString(3), "FistAttack3");
}

TEST(ItemCatalog, OnlyAStoredTrueMakesAnItemOwned) {
    const struct {
        const char* stored;
        bool owned;
    } cases[] = {{"true", true}, {"True", false}, {"yes", false}, {"", false}};
    for (const auto& c : cases) {
        ItemWorld w([&](KeyValueStore& s) {
            // The ownership key is "is", the item's id and "Owned". The value must be lower-case
            // "true", unlike the "True" that PlayerPrefsX writes for bool arrays.
            s.SetString("isvikingOwned", c.stored);
            s.SetString("isdagger1Owned", c.stored);
        });
        EXPECT_EQ(w.Items().hatsById.Find("viking")->IsOwned(), c.owned) << c.stored;
        EXPECT_EQ(w.Items().weaponsById.Find("dagger1")->IsOwned(), c.owned) << c.stored;
        // The two defaults are counted in both cases; the stored hat and weapon add two more.
        EXPECT_EQ(w.Items().itemCount, c.owned ? 4 : 2) << c.stored;
    }
    ItemWorld w;
    Weapon& axe = *w.Items().weaponsById.Find("axe0");
    // Own has to change three things at once: the item's flag, its store entry and the manager's
    // count, which goes from 2 to 3 without a reload.
    axe.Own();
    EXPECT_TRUE(axe.IsOwned());
    EXPECT_EQ(w.Store().GetString("isaxe0Owned"), "true");
    EXPECT_EQ(w.Items().itemCount, 3);
}

TEST(ItemCatalog, AnItemIsWornOnlyFromItsUnlockLevel) {
    const struct {
        int storyLevel;
        const char* worn;
    } cases[] = {{1, "fist0"}, {2, "dagger0"}, {9, "dagger0"}};
    // dagger0 unlocks at level 2 in the small catalogue. Level 1 is just too low, level 2 shows
    // that the limit is inclusive, and level 9 lies well above it.
    for (const auto& c : cases) {
        ItemWorld w(
                         [&](KeyValueStore& s) {
                             s.SetInt("storyLevel", c.storyLevel);
                             s.SetString("isdagger0Owned", "true");
                             s.SetString("currentWeapon", "dagger0");
                         },
                     SmallCatalog(2));
        EXPECT_EQ(w.Items().currentWeapon->id, c.worn) << c.storyLevel;
        // Saving writes the item really worn, so at level 1 the stored dagger0 ends up replaced by
        // fist0.
        w.Items().EquipCurrentWeapon(true);
        EXPECT_EQ(w.Store().GetString("currentWeapon"), c.worn) << c.storyLevel;
    }
}

TEST(ItemCatalog, AStoredItemThatIsNotOwnedOrNotKnownFallsBackToTheDefaults) {
    // The first pair exists in the catalogue but is not owned, the second is unknown, and the
    // third is empty text.
    const struct {
        const char* weapon;
        const char* hat;
    } cases[] = {{"sword1h7", "theking"}, {"laser9", "fedora"}, {"", ""}};
    for (const auto& c : cases) {
        ItemWorld w([&](KeyValueStore& s) {
            // 16 is the highest unlock level in the shipped catalogue, so the level can't be the
            // reason for a refusal here.
            s.SetInt("storyLevel", 16);
            s.SetString("currentWeapon", c.weapon);
            s.SetString("currentHat", c.hat);
        });
        EXPECT_EQ(w.Items().currentWeapon->id, "fist0") << c.weapon;
        EXPECT_EQ(w.Items().currentHat->id, "hat0") << c.hat;
    }
    // A previous choice that is still wearable wins over the default.
    ItemWorld w([](KeyValueStore& s) { s.SetString("isdagger1Owned", "true"); });
    ItemManager& items = w.Items();
    items.previousWeapon = items.weaponsById.Find("dagger1");
    // axe8 is not owned, so the check must reject it and take previousWeapon, which is owned and
    // unlocked, before it considers fist0.
    items.currentWeapon = items.weaponsById.Find("axe8");
    items.CheckIfCurrentItemsOwned();
    EXPECT_EQ(items.currentWeapon->id, "dagger1");
}

TEST(ItemCatalog, TheBladeEndsAreReadFromTheSpriteBorder) {
    // The manager gets a plain pointer to this registry. It is declared before the world so that
    // it is destroyed after it.
    SpriteRegistry sprites("sprite");
    auto blade = std::make_shared<Sprite>();
    blade->rect = {0, 0, 200, 40};
    blade->pivot = {30, 20};
    // Both ends are measured from the pivot at 100 pixels to a unit. The left border gives the far
    // end: 180 - 30 = 150, or 1.5. The right border gives the near end: 200 - 150 - 30 = 20, or
    // 0.2. Vertically both come to 0, as 20 - 20 and 40 - 20 - 20.
    blade->border = {180, 20, 150, 20};  // left, bottom, right, top
    // The path ends in the weapon's id, and the sprite must be registered before the world is
    // built, because the manager looks it up while loading.
    sprites.Register("Items/Weapons/fist0", blade);
    ItemWorld w({}, SmallCatalog(1), &sprites);
    const Weapon& fist = *w.Items().weaponsById.Find("fist0");
    EXPECT_EQ(fist.sprite, blade);
    EXPECT_FLOAT_EQ(fist.startPos.x, 0.2f);
    EXPECT_FLOAT_EQ(fist.startPos.y, 0);
    EXPECT_FLOAT_EQ(fist.endPos.x, 1.5f);
    EXPECT_FLOAT_EQ(fist.endPos.y, 0);
}

TEST(ItemCatalog, NamesAndKnockBackFollowTheWornCategory) {
    ItemWorld w([](KeyValueStore& s) {
                     s.SetString("isdagger1Owned", "true");
                     s.SetString("currentWeapon", "dagger1");
                 },
                 SmallCatalog(1));
    ItemManager& items = w.Items();
    EXPECT_EQ(items.GetIdleString(), "DaggerIdle");
    EXPECT_EQ(items.GetAttackString(2), "DaggerAttack2");
    // 3 is the last of four entries. The next index gives a zero vector; it neither wraps round
    // nor repeats the last entry.
    EXPECT_EQ(items.GetImpactVector(3), (Vec2{7, 8}));
    EXPECT_EQ(items.GetImpactVector(4), (Vec2{0, 0}));
}

}  // namespace rt
