/*
 * Checks what the player sees and keeps when an item, a coin prize or a belt is awarded, and how
 * the item carousel selects, locks and wraps. The store is filled before the scene starts; each
 * test then calls the item manager directly and steps the world so that the panels and the
 * selection can catch up before they are read. What should last is read back from the store, and
 * what should only be tried on is compared with the current weapon or hat.
 */
#include <gtest/gtest.h>

#include "core/SceneManager.h"
#include "economy/ItemManager.h"
#include "economy/LeaderboardsManager.h"
#include "economy/MonetizationManager.h"
#include "economy/StatManager.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "story/StoryManager.h"
#include "tests/scene/GameWorld.h"

namespace rt {

namespace {

ItemManager& Items() { return *ItemManager::instance; }

// Builds the prepare function for a GameWorld. It captures copies, because these parameters are
// gone by the time the constructor calls it.
std::function<void(KeyValueStore&)> Owning(std::vector<std::string> ids, std::string weapon,
                                           std::string hat) {
    return [=](KeyValueStore& s) {
        GameWorld::ReturningPlayer(s);
        for (const auto& id : ids) s.SetString(ItemManager::OwnedKey(id), "true");
        s.SetString("currentWeapon", weapon);
        s.SetString("currentHat", hat);
    };
}

// Asks for the whole chain of parents, so a text that is active itself but sits under a hidden
// panel does not count as shown.
bool Shown(const Text* t) { return t->gameObject().ActiveInHierarchy(); }

// Moves the carousel so that `id`'s entry is centred, and lets it be selected.
void BrowseTo(GameWorld& g, const std::string& id) {
    for (const auto& entry : Items().scrollItemsByIndex) {
        // An entry carries either a weapon or a hat; the cast gives both branches the common base
        // type that the conditional needs.
        const Item* item = entry->weapon ? static_cast<const Item*>(entry->weapon) : entry->hat;
        if (item->id != id) continue;
        // Moving the content by minus the entry's x brings the entry to 0: one at 700 needs the
        // content at -700. The steps after it let the selection follow.
        Items().scrollContentContainerTransform->localPosition.x = -entry->X();
        g.Step(2);
        return;
    }
    // This marks the test as failed but does not stop it, so the caller's later checks still run
    // and may fail as well.
    ADD_FAILURE() << id << " is not on the carousel";
}

}  // namespace

TEST(ItemAwards, ANewItemIsOwnedAndWornADuplicateChangesNothing) {
    GameWorld g(Owning({"dagger2"}, "dagger2", "hat0"));
    g.StepSeconds(0.6);
    Items().GotItem(1, "dagger2", false, false);
    EXPECT_TRUE(SceneManager::instance->gettingItem);
    EXPECT_FALSE(Items().gotItemOpen);  // the panel waits for the catch
    g.StepSeconds(1);
    EXPECT_TRUE(Items().gotItemOpen);
    EXPECT_EQ(Items().weaponDuplicateText->text, "重复");
    // stats[12] counts duplicates: it reads 1 here and 2 after the second dagger2, while the new
    // sword in between leaves it alone.
    EXPECT_EQ(StatManager::instance->stats[12].value, 1);
    Items().CloseGotItem();
    g.StepSeconds(0.5);
    EXPECT_FALSE(Items().gotItem->gameObject().ActiveSelf());

    Items().GotItem(1, "sword1h0", false, false);
    g.StepSeconds(1);
    EXPECT_EQ(Items().weaponDuplicateText->text, "获得新装备");
    // Compares only as many characters as the name has, so the text may go on after it.
    EXPECT_EQ(Items().gotWeaponText->text.substr(0, Items().currentWeapon->EnglishName.size()),
              Items().currentWeapon->EnglishName);
    EXPECT_EQ(g.Store().GetString("currentWeapon"), "sword1h0");
    EXPECT_EQ(g.Store().GetString(ItemManager::OwnedKey("sword1h0")), "true");
    EXPECT_TRUE(Items().isDuplicate == false);
    Items().CloseGotItem();

    // A duplicate after that leaves the new weapon on.
    Items().GotItem(1, "dagger2", false, false);
    g.StepSeconds(1);
    EXPECT_EQ(StatManager::instance->stats[12].value, 2);
    EXPECT_EQ(Items().currentWeapon->id, "sword1h0");
    Items().CloseGotItem();
    EXPECT_FALSE(StoryManager::instance->levelCompleted);  // an item award ends no exam
}

TEST(ItemAwards, TheFirstBoxIsVikingEvenWhenOwned) {
    // The player owns viking but wears hat0, so a duplicate can be told from a new hat: the
    // heading says so and hat0 stays on.
    GameWorld g(Owning({"viking"}, "fist0", "hat0"));
    g.StepSeconds(0.6);
    SceneManager::instance->isEndless = true;
    MonetizationManager::instance->coins = 200;
    MonetizationManager::instance->OnClaimWithCoinPressed();
    g.StepSeconds(1);
    EXPECT_EQ(Items().hatDuplicateText->text, "重复");
    EXPECT_EQ(Items().currentHat->id, "hat0");
    EXPECT_EQ(StatManager::instance->stats[12].value, 1);
}

TEST(ItemAwards, CoinAwardsShowTheAmount) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.StepSeconds(0.6);
    Items().GotCoin(120);
    // Unlike GotItem, which waits for the catch, a coin award opens its panel within the call.
    EXPECT_TRUE(Items().gotItemOpen);
    EXPECT_EQ(Items().gotWeaponText->text, "120c");
    g.StepSeconds(1);
    EXPECT_FLOAT_EQ(Items().coinRenderer->transform().localScale.x, 14);
    Items().CloseGotItem();
    g.StepSeconds(1);
    EXPECT_FALSE(Items().coinRenderer->gameObject().ActiveSelf());
    EXPECT_FALSE(SceneManager::instance->gettingItem);
}

TEST(ItemAwards, BeltAwardsNameTheBeltAndClosingOneCompletesTheExam) {
    const struct {
        int level;
        // The title holder's record in five parts: id, name, weapon, hat and level. Level 16 is
        // tried both ways: with a holder the award is the belt, without one the player takes the
        // title.
        std::vector<std::string> holder;
        const char* heading;
        const char* belt;
        bool striped;
    } cases[] = {
        {4, {}, "你赢了", "绿黑 段位", true},
        {5, {}, "你赢了", "紫色 段位", false},
        {16, {"x", "Kai", "axe5", "troll", "20"}, "你赢了", "黑色 段位", false},
        {16, {}, "祝贺!", "你现在是Zorvane", false},
        {17, {}, "祝贺!", "你现在是Zorvane", false},
    };
    for (const auto& c : cases) {
        // A new world for each case, so that levelCompleted left true by one cannot satisfy the
        // next.
        GameWorld g(GameWorld::ReturningPlayer);
        g.StepSeconds(0.6);
        // The level and the holder go in before the award, whose heading and belt name depend on
        // them.
        StoryManager::instance->level = c.level;
        LeaderboardsManager::instance->zorvaneData = c.holder;
        Items().GotItem(0, "", true, false);
        g.StepSeconds(1);
        ASSERT_TRUE(Items().gotItemOpen) << c.level;
        EXPECT_EQ(Items().youEarnedText->text, c.heading) << c.level;
        EXPECT_EQ(Items().gotBeltText->text, c.belt) << c.level;
        EXPECT_TRUE(Items().gotBeltImage->gameObject().ActiveSelf());
        EXPECT_EQ(Items().gotBeltAltImage->gameObject().ActiveSelf(), c.striped) << c.level;
        Items().CloseGotItem();
        EXPECT_TRUE(StoryManager::instance->levelCompleted) << c.level;
    }
}

TEST(ItemMenu, BrowsingTriesOnAndClosingKeepsOnlyWhatIsOwned) {
    GameWorld g(Owning({"sword1h0", "viking"}, "sword1h0", "hat0"));
    g.StepSeconds(0.6);
    Items().OpenItemMenu();
    g.Step(2);
    ASSERT_TRUE(Items().itemMenuOpen);
    EXPECT_EQ(SceneManager::instance->targetCameraZ, -5);
    // The store makes the player own two items, and the total is two less than all weapons and
    // hats: 60 weapons and 40 hats would read 2/98.
    EXPECT_EQ(Items().itemCountText->text,
              "2/" + std::to_string(Items().weaponsById.size() + Items().hatsById.size() - 2));

    BrowseTo(g, "axe8");  // a weapon of a belt not yet won
    EXPECT_EQ(Items().currentWeapon->id, "axe8");
    EXPECT_TRUE(Shown(Items().lockedText));
    EXPECT_EQ(Items().lockedText->text,
              "赢得 " + ItemManager::LevelToBeltString(Items().currentWeapon->unlockLevel) + " 段位解锁");
    EXPECT_FALSE(Items().continueButton->ActiveInHierarchy());
    Items().CloseItemMenu();
    // Closing on an item that is not owned brings back the weapon worn before, and the stored
    // choice stays as it was.
    EXPECT_EQ(Items().currentWeapon->id, "sword1h0");
    EXPECT_EQ(g.Store().GetString("currentWeapon"), "sword1h0");
    EXPECT_EQ(SceneManager::instance->targetCameraZ, -9);

    Items().OpenItemMenu();
    // Rebuilds the carousel with the hats, among which the next search finds viking.
    Items().InstantiateItemScroller(2);
    g.Step(2);
    BrowseTo(g, "viking");
    EXPECT_TRUE(Items().continueButton->ActiveInHierarchy());
    EXPECT_FALSE(Shown(Items().lockedText));
    Items().CloseItemMenu();
    EXPECT_EQ(g.Store().GetString("currentHat"), "viking");
}

TEST(ItemMenu, ARingOfThreeStillWraps) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.StepSeconds(0.6);
    // The pointers are copied out first because Clear empties the container. This has to happen
    // before the menu opens, as opening it builds the ring.
    std::vector<Weapon*> three(Items().weaponsById.begin(), Items().weaponsById.begin() + 3);
    Items().weaponsById.Clear();
    for (Weapon* w : three) Items().weaponsById.Add(*w);
    Items().OpenItemMenu();
    ASSERT_EQ(Items().linkedScrollItems.size(), 3u);
    Transform& content = *Items().scrollContentContainerTransform;
    for (float x : {7000.f, -9000.f}) {
        content.localPosition.x = x;
        Items().RecycleScrollEnds();
        const auto& ring = Items().linkedScrollItems;
        // An entry's x plus the scroll gives its place on screen. The slack of 300 is the ring's
        // length, three entries 100 apart; scrolled to 7000, the last entry must therefore have
        // moved to -4700 or lower.
        EXPECT_LE(ring.back()->X() + x, 2000 + 300) << x;
        EXPECT_GE(ring.front()->X() + x, -2000 - 300) << x;
        EXPECT_FLOAT_EQ(ring[1]->X() - ring[0]->X(), 100);
        EXPECT_FLOAT_EQ(ring[2]->X() - ring[1]->X(), 100);
    }
    // Brought back to an entry, that entry is the one selected and worn.
    ScrollItem& middle = *Items().linkedScrollItems[1];
    // Stops 20 short of the exact centre. That is less than half the spacing of 100, so the middle
    // entry is still the nearest.
    content.localPosition.x = -middle.X() + 20;
    g.Step(2);
    EXPECT_EQ(Items().GetCurrentScrollItemIndex(), middle.index);
    EXPECT_EQ(Items().scrollLastIndex, middle.index);
    EXPECT_EQ(Items().currentWeapon, middle.weapon);
}

}  // namespace rt
