/*
 * Checks a settings switch through its stored text, its label and the position of its knob. The
 * fixture puts an in-memory store into a world, Make builds a toggle with its child objects, and
 * the tests then step the world frame by frame. A new toggle takes up its stored value during its
 * first step, so what a test stores or sets beforehand has to be in place by then.
 */
#include "ui/MenuToggle.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace rt {
namespace {

constexpr double kFrame = 1.0 / 60;

class MenuToggleTest : public ::testing::Test {
protected:
    MenuToggleTest() {
        auto s = std::make_unique<MemoryStore>();
        // The world takes ownership of the store; this raw pointer only lets the tests look into
        // it.
        store = s.get();
        world.SetStore(std::move(s));
    }

    // The key serves as the object's name and as its store key. The fields are filled in after the
    // component is added but before the first step, when they are needed.
    MenuToggle& Make(const char* key, bool startingState, MenuToggle* parent = nullptr) {
        GameObject& o = world.CreateObject(key);
        auto& toggle = o.AddComponent<MenuToggle>();
        toggle.playerPrefString = key;
        toggle.startingState = startingState;
        toggle.parentToggle = parent;
        GameObject& ball = world.CreateObject("ball", &o.transform);
        toggle.ball = &ball.AddComponent<UiImage>();
        toggle.stateText = &world.CreateObject("state", &o.transform).AddComponent<Text>();
        return toggle;
    }

    World world;
    MemoryStore* store = nullptr;
};

TEST_F(MenuToggleTest, StartRestoresTheStoredValueOrWritesTheStartingState) {
    struct Case {
        const char* stored;  // null: nothing stored yet
        bool startingState;
        bool expectedOn;
        const char* expectedStored;
    };
    // Only the exact texts "True" and "False" count as stored values. Anything else, even "false",
    // falls back to the starting state, which then overwrites it.
    const Case cases[] = {
        {nullptr, true, true, "True"},     {nullptr, false, false, "False"},
        {"False", true, false, "False"},   {"True", false, true, "True"},
        {"false", true, true, "True"},     {"garbage", false, false, "False"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stored ? c.stored : "(absent)") << " start " << c.startingState);
        // All rows share one world and store, so each needs a key that no earlier row has written.
        const std::string key = "Toggle" + std::to_string(n++);
        if (c.stored) store->SetString(key, c.stored);
        MenuToggle& toggle = Make(key.c_str(), c.startingState);
        // Set to the wrong value first, so the check passes only if the step really restores it.
        toggle.isOn = !c.expectedOn;
        world.Step(kFrame);
        EXPECT_EQ(toggle.isOn, c.expectedOn);
        EXPECT_EQ(store->GetString(key), c.expectedStored);
        EXPECT_EQ(toggle.stateText->text, c.expectedOn ? "开启" : "关闭");
    }
}

TEST_F(MenuToggleTest, SwitchingStoresTheValueAndSurvivesARestart) {
    MenuToggle& toggle = Make("SoundToggle", true);
    world.Step(kFrame);
    toggle.OnToggle();
    EXPECT_FALSE(toggle.isOn);
    EXPECT_EQ(store->GetString("SoundToggle"), "False");
    world.Step(kFrame);
    EXPECT_EQ(toggle.stateText->text, "关闭");

    // A fresh toggle on the same store, as after the next launch.
    world.Destroy(toggle.gameObject());
    // The starting state is on while the store says off, so ending up off proves that the stored
    // value won.
    MenuToggle& again = Make("SoundToggle", true);
    world.Step(kFrame);
    EXPECT_FALSE(again.isOn);
    again.OnToggle();
    EXPECT_TRUE(again.isOn);
    EXPECT_EQ(store->GetString("SoundToggle"), "True");
}

TEST_F(MenuToggleTest, AToggleWithAParentShowsAndSetsTheParentsValue) {
    MenuToggle& parent = Make("Parent", true);
    MenuToggle& child = Make("Child", true, &parent);
    world.Step(kFrame);
    parent.OnToggle();
    world.Step(kFrame);
    EXPECT_FALSE(child.isOn);
    EXPECT_EQ(child.stateText->text, "关闭");
    // The child shows its parent's off state at this point, so switching it turns the parent on.
    child.OnToggle();
    EXPECT_TRUE(parent.isOn);
    EXPECT_EQ(store->GetString("Child"), "True");
}

TEST_F(MenuToggleTest, KnobSlidesAt350UnitsPerRealSecondAndLandsExactly) {
    MenuToggle& toggle = Make("Knob", true);
    // With game time frozen the knob can only move if it runs on real time.
    world.clock.timeScale = 0;  // the settings are used while the game is paused
    world.Step(kFrame);
    Vec3& knob = toggle.ball->transform().localPosition;
    // From the origin towards +20 in one frame of 350/60 = 5.83 units.
    EXPECT_NEAR(knob.x, 350 * kFrame, 1e-3);
    // At 5.83 units a frame the 20 units take four frames, the last cut short; the extra frames
    // show that the knob stays put.
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    EXPECT_EQ(knob, (Vec3{20, 0, 0}));
    toggle.OnToggle();
    world.Step(kFrame);
    EXPECT_NEAR(knob.x, 20 - 350 * kFrame, 1e-3);
    // Crossing from +20 to -20 is 40 units, or seven frames, so eleven in all are enough.
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    EXPECT_EQ(knob, (Vec3{-20, 0, 0}));
}

}  // namespace
}  // namespace rt
