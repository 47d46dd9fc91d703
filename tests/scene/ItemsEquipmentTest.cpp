/*
 * Checks that the stored equipment, story level and statistics show up on the fighter and on the
 * statistics page. Each world gets its store filled before the scene starts, and a few frames
 * later the tests read the result from sprites, belt colours, animation names and texts. Other
 * tests go the opposite way: they drop and recover a weapon, or change statistics and look at the
 * array written back to the store.
 */
#include <gtest/gtest.h>

#include "devtools/DevTools.h"
#include "economy/ItemManager.h"
#include "economy/KungfuBelt.h"
#include "economy/PlayerPrefsX.h"
#include "economy/StatContainer.h"
#include "economy/StatManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/scene/GameWorld.h"

namespace rt {

namespace {

ItemManager& Items() { return *ItemManager::instance; }

// `grip` is one of the ItemManager hand constants and indexes the renderers, glows, bodies and
// parents alike.
bool Shown(size_t grip) { return Items().weaponSpriteRenderers[grip]->gameObject().ActiveInHierarchy(); }

// A returning player who owns and wears `weapon` and `hat` at story level `level`.
std::function<void(KeyValueStore&)> Wearing(std::string weapon, std::string hat, int level) {
    // The lambda keeps copies, since it runs after this function has returned. An item counts as
    // owned through a key built from its id, such as "issword1h0Owned".
    return [=](KeyValueStore& s) {
        GameWorld::ReturningPlayer(s);
        s.SetInt("storyLevel", level);
        s.SetString("is" + weapon + "Owned", "true");
        s.SetString("is" + hat + "Owned", "true");
        s.SetString("currentWeapon", weapon);
        s.SetString("currentHat", hat);
    };
}

}  // namespace

TEST(ItemsEquipment, AFreshFighterIsUnarmedBareHeadedAndBeltless) {
    // No prepare function is given, so the scene starts from an empty store, as on a first launch.
    GameWorld g;
    g.Step(2);
    EXPECT_EQ(Items().itemCount, 2);
    EXPECT_EQ(Items().rig->state.CurrentName(), "UnarmedIdle");
    EXPECT_FALSE(Items().hatRenderer->IsEnabled());
    EXPECT_FALSE(Items().kungfuBelt->gameObject().ActiveSelf());
    // Bare hands are a weapon too, fist0, and it uses the main hand's grip; that is why this
    // renderer is active on an unarmed fighter.
    EXPECT_TRUE(Shown(ItemManager::kMainHand));
    EXPECT_FALSE(Shown(ItemManager::kSecondHand));
    EXPECT_FALSE(Shown(ItemManager::kTwoHanded));
}

TEST(ItemsEquipment, TheGripFollowsTheCategory) {
    const struct {
        const char* weapon;
        bool second, main, twoHanded;
        float glow;
    } cases[] = {{"dagger1", true, true, false, 0.2f},
                 {"sword2h0", false, false, true, 0.4f},
                 {"axe0", false, true, false, 0.4f}};
    for (const auto& c : cases) {
        GameWorld g(Wearing(c.weapon, "viking", 3));
        g.Step(2);
        // Stops here if the stored id was not taken up, since the grip checks would otherwise
        // judge some other weapon.
        ASSERT_EQ(Items().currentWeapon->id, c.weapon);
        EXPECT_EQ(Shown(ItemManager::kSecondHand), c.second) << c.weapon;
        EXPECT_EQ(Shown(ItemManager::kMainHand), c.main) << c.weapon;
        EXPECT_EQ(Shown(ItemManager::kTwoHanded), c.twoHanded) << c.weapon;
        for (size_t grip = 0; grip < 3; ++grip) {
            // Only the grips in use must carry the weapon's picture and glow; a dagger is
            // therefore checked in both hands, the other two weapons in one grip.
            if (!Shown(grip)) continue;
            EXPECT_EQ(Items().weaponSpriteRenderers[grip]->sprite, Items().currentWeapon->sprite) << c.weapon;
            EXPECT_FLOAT_EQ(Items().weaponGlows[grip]->color.a, c.glow) << c.weapon;
        }
        // The idle animation has to match the weapon as well, so the name being played is compared
        // with the one the manager gives for it.
        EXPECT_EQ(Items().rig->state.CurrentName(), Items().GetIdleString());
        EXPECT_TRUE(Items().hatRenderer->IsEnabled());
        EXPECT_EQ(Items().hatRenderer->sprite, Items().hatsById.Find("viking")->sprite);
    }
}

TEST(ItemsEquipment, TheBeltShowsTheStoryLevelsColourAndStripe) {
    GameWorld g(Wearing("dagger1", "viking", 3));
    g.Step(2);
    const KungfuBelt& belt = *Items().kungfuBelt;
    EXPECT_TRUE(belt.gameObject().ActiveInHierarchy());
    EXPECT_EQ(belt.mainSrs.front()->color, Items().beltColors[2]);  // yellow, striped black
    EXPECT_EQ(belt.altSrs.front()->color, Color::Black());
}

TEST(ItemsEquipment, EveryItemHasAPictureAndEveryBladeTwoEnds) {
    GameWorld g;
    g.Step();
    for (const Weapon* w : Items().weaponsById) {
        // Has to be fatal, because the sprite is dereferenced a few lines below.
        ASSERT_NE(w->sprite, nullptr) << w->id;
        EXPECT_GT((w->endPos - w->startPos).Length(), 0.05f) << w->id;
        const Sprite& s = *w->sprite;
        for (Vec2 end : {w->startPos, w->endPos}) {
            // Turns a blade end from units into sprite pixels, 100 to the unit and counted from
            // the pivot: with the pivot at (20, 10), an end at (0.5, 0) is pixel (70, 10). The
            // half pixel of slack below allows for rounding.
            const Vec2 px = end * 100 + s.pivot;
            EXPECT_TRUE(px.x >= -0.5f && px.x <= s.rect.width + 0.5f && px.y >= -0.5f &&
                        px.y <= s.rect.height + 0.5f)
                << w->id;
        }
    }
    for (const Hat* h : Items().hatsById) {
        ASSERT_NE(h->sprite, nullptr) << h->id;
        // A hat without triangles would have a picture but nothing to draw.
        EXPECT_FALSE(h->sprite->triangles.empty()) << h->id;
    }
}

TEST(ItemsEquipment, AThrownWeaponFallsFreeAndComesBackToTheHand) {
    GameWorld g(Wearing("sword1h0", "hat0", 0));
    g.Step(2);
    Rigidbody2D& body = *Items().rigidBodies[ItemManager::kMainHand];
    // Taken while the weapon is still in the hand, as the height from which the fall is measured.
    const float heldY = body.transform().Position().y;
    Items().DropItems({0, 4});
    EXPECT_TRUE(body.Simulated());
    // Without a parent the weapon no longer follows the hand, and physics alone moves it.
    EXPECT_EQ(body.transform().Parent(), nullptr);
    g.StepSeconds(1.5);
    EXPECT_LT(body.transform().Position().y, heldY - 1);
    Items().RecoverItems();
    EXPECT_FALSE(body.Simulated());
    EXPECT_EQ(body.transform().Parent(), Items().itemParents[ItemManager::kMainHand]);
    // Getting the parent back is not enough: the local position must return to zero, or the weapon
    // would hang away from the hand.
    EXPECT_EQ(body.transform().localPosition, (Vec3{0, 0, 0}));
}

TEST(ItemsStatistics, AFreshPageListsNineRowsAndStoresThirteenValues) {
    GameWorld g;
    g.Step();
    StatManager& stats = *StatManager::instance;
    const struct {
        int id;
        const char* description;
        const char* value;
    } rows[] = {{0, "最高分数", "0得分"}, {1, "段位", "无 Belt"},   {2, "击败敌人", "0"},
                {7, "失败次数", "0"},     {8, "收集硬币", "0金币"}, {9, "最高硬币收集", "0"},
                {10, "花费的硬币", "0"},  {11, "打开礼盒", "0"},    {12, "获得重复项目", "0"}};
    int shown = 0;
    // Adds 1 for each statistic that has a row on the page, since the comparison counts as 0 or 1.
    for (const Stat& stat : stats.stats) shown += stat.statContainer != nullptr;
    EXPECT_EQ(shown, 9);
    for (size_t row = 0; row < std::size(rows); ++row) {
        // The row's place on the page and the statistic's id differ: the fourth row shows id 7,
        // because ids 3 to 6 have no row.
        const Stat& stat = stats.stats[static_cast<size_t>(rows[row].id)];
        ASSERT_NE(stat.statContainer, nullptr) << stat.id;
        EXPECT_EQ(stat.statContainer->descriptionText->text, rows[row].description);
        EXPECT_EQ(stat.statContainer->valueText->text, rows[row].value);
        // The tint goes by the place on the page and not by the id, so the fourth row is tinted
        // though its id is 7.
        EXPECT_EQ(stat.statContainer->bg->color.a > 0, row % 2 == 1)
            << "row " << row + 1;  // 2nd, 4th... tinted
    }
    for (int hidden = 3; hidden <= 6; ++hidden)
        EXPECT_EQ(stats.stats[static_cast<size_t>(hidden)].statContainer, nullptr);

    stats.stats[1].UpdateStat(17);
    EXPECT_EQ(stats.stats[1].statContainer->valueText->text, "暗影色 Belt");
    // A statistic without a row must accept an update too, with no text to write it to.
    stats.stats[5].UpdateStat(9);
    stats.stats[8].UpdateStat(42);
    stats.UpdateStats();
    // The values are joined in id order, so 17 stands at place 1 and 42 at place 8. The 9 given to
    // statistic 5 does not appear; its place still holds 0.
    EXPECT_EQ(g.Store().GetString("statValues"), "0|17|0|0|0|0|0|0|42|0|0|0|0");
}

TEST(ItemsStatistics, StoredValuesComeBackAndADamagedArrayStillStarts) {
    // Place 0 is the best score and place 8 the coins. The first array is whole and gives 1200 and
    // 96; the second ends after three values, so the coins read 0; in the third, "abc" reads as 0.
    const struct {
        const char* stored;
        const char* bestScore;
        const char* coins;
    } cases[] = {{"1200|2|30|0|0|0|0|4|96|12|400|1|2", "1200得分", "96金币"},
                 {"7|1|2", "7得分", "0金币"},
                 {"abc|3|||x", "0得分", "0金币"}};
    for (const auto& c : cases) {
        GameWorld g([&](KeyValueStore& s) {
            s.SetString("statValues", c.stored);
            s.SetString("oldClientVersion", "pineapple");  // past the leaderboards' one-time reset
        });
        g.Step();
        StatManager& stats = *StatManager::instance;
        EXPECT_EQ(stats.stats[0].statContainer->valueText->text, c.bestScore) << c.stored;
        EXPECT_EQ(stats.stats[8].statContainer->valueText->text, c.coins) << c.stored;
    }
}

// The developer's weapon is worn over the stored one, owned or not, and never saved; an unknown
// id leaves the stored weapon on.
TEST(ItemsEquipment, ADevelopersWeaponIsWornButNotSaved) {
    const struct {
        const char* asked;
        const char* worn;
        size_t grip;
        const char* idle;
    } cases[] = {{"spear1", "spear1", ItemManager::kTwoHanded, "SpearIdle"},
                 {"nothing9", "fist0", ItemManager::kMainHand, "UnarmedIdle"}};
    for (const auto& c : cases) {
        GameWorld g(GameWorld::ReturningPlayer);
        DevToolChoices choices;
        choices.weapon = c.asked;
        // Added after the scene is built but before its first frame, so the choice is in place
        // when the equipment first shows.
        AddDevTools(g.world, choices);
        g.Step(3);
        EXPECT_EQ(Items().currentWeapon->id, c.worn) << c.asked;
        EXPECT_TRUE(Shown(c.grip)) << c.asked;
        EXPECT_EQ(Items().rig->state.CurrentName(), c.idle) << c.asked;
        // ReturningPlayer stores no weapon, so the key could exist only if the developer's choice
        // had been saved.
        EXPECT_FALSE(g.Store().HasKey("currentWeapon")) << c.asked;
    }
}

}  // namespace rt
