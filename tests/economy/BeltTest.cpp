/*
 * Checks how the story level decides the belt's name, colours and visibility, and that updating
 * the belt replaces the old object. AddBelt gives the test world a small belt template and a first
 * belt made from it; the tests then read the belt through the item manager, whose pointer changes
 * when the belt is replaced.
 */
#include <gtest/gtest.h>

#include "economy/ItemManager.h"
#include "economy/KungfuBelt.h"
#include "engine/gfx/SpriteRenderer.h"
#include "tests/economy/ItemWorld.h"

namespace rt {

namespace {

constexpr const char* kBelt = "Prefabs/TestBelt";

// A belt of one main piece and one stripe piece, worn from the start.
void AddBelt(World& world, ItemManager& items) {
    world.RegisterTemplate(kBelt, [](World& w, Transform* parent) -> GameObject& {
        GameObject& o = w.CreateObject("Belt", parent);
        auto& belt = o.AddComponent<KungfuBelt>();
        belt.mainSrs.push_back(&w.CreateObject("Main", &o.transform).AddComponent<SpriteRenderer>());
        belt.altSrs.push_back(&w.CreateObject("Stripe", &o.transform).AddComponent<SpriteRenderer>());
        return o;
    });
    // The manager gets the template's name as well as the finished belt, so a replacement can be
    // built from the same parts.
    items.beltTemplate = kBelt;
    items.kungfuBelt = world.Instantiate(kBelt)->GetComponent<KungfuBelt>();
}

}  // namespace

TEST(Belt, LevelsAreNamedUpToBlackAndShadowBeyond) {
    const struct {
        int level;
        const char* name;
    } cases[] = {{0, "无"}, {1, "白色"}, {3, "黄黑"}, {8, "橙色"}, {15, "红黑"}, {16, "黑色"}, {17, "暗影色"}, {-1, "暗影色"}};
    // Levels outside 0 to 16 share the shadow name, and that includes -1.
    for (const auto& c : cases) EXPECT_EQ(ItemManager::LevelToBeltString(c.level), c.name) << c.level;
}

TEST(Belt, TheWornBeltTakesTheLevelsColourAndStripe) {
    const auto colors = ItemManager::DefaultBeltColors();
    // Colours are stored one place below their level: level 1 uses colors[0], level 4 colors[3]
    // and level 16 colors[15]. Level 17 has the same black as 16.
    const Color white = colors[0], yellow = colors[1], green = colors[3], black = colors[15];
    EXPECT_EQ(colors[2], yellow);
    EXPECT_EQ(colors[4], green);
    const struct {
        int level;
        Color main, stripe;
    } cases[] = {{1, white, white},  {2, yellow, yellow},        {3, yellow, Color::Black()}, {4, green, green},
                 {5, green, Color::Black()}, {16, black, black}, {17, black, black}};
    for (const auto& c : cases) {
        // A fresh world for each level, with the level already in its store, so no colour carries
        // over from the case before.
        ItemWorld w([&](KeyValueStore& s) { s.SetInt("storyLevel", c.level); }, {}, nullptr, AddBelt);
        KungfuBelt* belt = w.Items().kungfuBelt;
        ASSERT_NE(belt, nullptr);
        EXPECT_TRUE(belt->gameObject().ActiveSelf()) << c.level;
        EXPECT_EQ(belt->mainSrs[0]->color, c.main) << c.level;
        EXPECT_EQ(belt->altSrs[0]->color, c.stripe) << c.level;
    }
}

TEST(Belt, NoBeltIsWornBeforeTheFirstExamAndTheOldOneIsReplaced) {
    ItemWorld w({}, {}, nullptr, AddBelt);
    KungfuBelt* first = w.Items().kungfuBelt;
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    w.Items().UpdateBelt();
    // The step comes before the count so that a removal put off until the world steps is finished
    // by then. A leftover belt would make the count 7 instead of 4.
    w.world.Step(1.0 / 60.0);
    EXPECT_NE(w.Items().kungfuBelt, first);
    EXPECT_EQ(w.world.ObjectCount(), 1u + 3u);  // the managers, and one belt of three objects
}

}  // namespace rt
