/*
 * Checks the fighter's skeleton and animations against what the fights rely on: names, attachment
 * points, reach, event order and seamless loops. The skeleton data is loaded once and shared, and
 * the tests look animations up in it by name. The reach test goes furthest: it plays a strike up
 * to its first event, poses a skeleton with it and measures in world space how far the limbs or
 * weapon tips get ahead of the hips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/fighter/FighterSkeleton.h"
#include "content/fighter/Wardrobe.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"

namespace rt {
namespace {

// These serve both as animation name prefixes, as in "Sword1h" + "Attack2", and as the keys of the
// wardrobe's weapon categories, so the spelling has to match in both places.
const char* const kCategories[] = {"Fist", "Dagger", "Sword1h", "Sword2h", "Spear", "Axe"};

// The data stays null if loading fails, which is why the tests assert it first.
struct FighterDataTest : ::testing::Test {
    static void SetUpTestSuite() { data = LoadFighterSkeleton(RAILTOP_ASSETS_DIR); }
    static inline std::shared_ptr<const SkeletonData> data;

    const Animation& Anim(const std::string& name) {
        const Animation* a = data->FindAnimation(name);
        EXPECT_NE(a, nullptr) << name;
        // A missing animation fails the test without stopping it, so the caller still needs
        // something to refer to. The empty one is static to keep the returned reference valid.
        static const Animation kEmpty;
        return a ? *a : kEmpty;
    }
};

TEST_F(FighterDataTest, EveryAnimationTheGameNamesExists) {
    ASSERT_NE(data, nullptr);
    std::vector<std::string> names = {"Run", "FistRun", "Block0", "Block1", "CatchingBox", "UnarmedIdle"};
    for (const char* c : kCategories)
        for (const char* suffix :
             {"Idle", "Attack0", "Attack1", "Attack2", "Attack3", "Fatality", "FatalityGotHit"})
            names.push_back(std::string(c) + suffix);
    for (const auto& n : names) EXPECT_NE(data->FindAnimation(n), nullptr) << n;
}

// Lowest and highest point of the silhouette as posed.
std::pair<float, float> VerticalExtent(const Skeleton& s) {
    // The start values lie inside or above the expected body: top cannot come out below 0, and a
    // skeleton with no attachments gives 10 and 0, which fails the checks on standing height.
    float top = 0, bottom = 10;
    for (const Slot& slot : s.Slots()) {
        if (!slot.attachment) continue;
        for (Vec2 v : slot.attachment->vertices) {
            // Vertices are stored relative to the slot's bone, so world transforms must be updated
            // before this is called.
            Vec2 p = s.Bones()[slot.data->bone].world.Apply(v);
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
        }
    }
    return {bottom, top};
}

TEST_F(FighterDataTest, AttachmentPointsAndStandingHeight) {
    ASSERT_NE(data, nullptr);
    for (const char* bone : {"weapon1", "weapon2", "weapon2h", "hat", "belt", "head", "handF", "handB"})
        EXPECT_GE(data->FindBone(bone), 0) << bone;
    Skeleton s(*data);
    s.UpdateWorldTransform({});
    auto [bottom, top] = VerticalExtent(s);
    EXPECT_NEAR(bottom, 0, 0.03f);  // stands on its root
    EXPECT_NEAR(top, 1.8f, 0.1f);
    EXPECT_GT(s.FindBone("hat")->world.y, 1.65f);
}

// How far ahead of the hips a bone's far end reaches (its own start counts too: a foot's ankle).
float AheadOfHips(const Skeleton& s, const char* bone) {
    const Bone& b = *s.FindBone(bone);
    const float hips = s.FindBone("hips")->world.x;
    return std::max(b.world.x, b.world.Apply({b.data->length, 0}).x) - hips;
}

// How far ahead of the hips the weapon's tip is, held in `grip` as the fighter holds it.
float TipAheadOfHips(const Skeleton& s, const Weapon& w, size_t grip) {
    const GripPoint& g = kGripPoints[grip];
    // The grip's angle is in degrees. The tip is turned by it and then moved by the grip's
    // position: at 90 degrees a tip at (1, 0) lands at (0, 1) plus that position. The result is in
    // the bone's space, and the bone's world transform does the rest.
    const float a = g.angles.z * 3.14159265f / 180;
    const Vec2 inGrip{g.position.x + std::cos(a) * w.endPos.x - std::sin(a) * w.endPos.y,
                      g.position.y + std::sin(a) * w.endPos.x + std::cos(a) * w.endPos.y};
    return s.FindBone(g.bone)->world.Apply(inGrip).x - s.FindBone("hips")->world.x;
}

// A strike reads in one frame only at full extension: at the blow the fist or foot is 0.4 of the
// fighter's height ahead of his hips, a weapon's tip 0.5, for the shortest weapon of the family.
TEST_F(FighterDataTest, EveryStrikeIsFullyExtendedAtTheBlow) {
    ASSERT_NE(data, nullptr);
    Wardrobe wardrobe(RAILTOP_ASSETS_DIR);
    Skeleton s(*data);
    s.UpdateWorldTransform({});
    // Measured in the setup pose, before a strike bends the body. The root is at 0, so the top
    // alone is the height.
    const float height = VerticalExtent(s).second;
    float smallestUnarmed = 10, smallestArmed = 10;
    for (const char* c : kCategories) {
        const WeaponCategory* category = wardrobe.FindCategory(c);
        ASSERT_NE(category, nullptr) << c;
        // The wardrobe's first category is taken as the unarmed one, so changing the order there
        // changes which rule applies here.
        const bool unarmed = category == wardrobe.Categories().front();
        for (int k = 0; k < 4; ++k) {
            const Animation& a = Anim(std::string(c) + "Attack" + std::to_string(k));
            ASSERT_FALSE(a.events.empty()) << a.name;
            AnimationState state(*data);
            state.SetAnimation(a.name, false);
            state.Update(a.events.front().time);
            // One skeleton serves all the strikes, so it goes back to the setup pose first; bones
            // that the next animation has no keys for could otherwise keep the last strike's pose.
            s.SetBonesToSetupPose();
            state.Apply(s);
            s.UpdateWorldTransform({});
            if (unarmed) {
                float reach = 0;
                for (const char* limb : {"handF", "handB", "footF", "footB"})
                    reach = std::max(reach, AheadOfHips(s, limb));
                EXPECT_GE(reach, 0.4f * height) << a.name;
                // The margin is a share of the height: a reach of 0.9 at height 1.8 is 0.5, which
                // leaves 0.1 above the limit.
                smallestUnarmed = std::min(smallestUnarmed, reach / height - 0.4f);
                continue;
            }
            for (const Weapon& w : category->weapons) {
                // Starts far behind the hips so that a tip behind them is still measured. With
                // several grips the one reaching furthest counts.
                float reach = -10;
                for (size_t grip : GripsOf(*category)) reach = std::max(reach, TipAheadOfHips(s, w, grip));
                EXPECT_GE(reach, 0.5f * height) << a.name << " with " << w.id;
                smallestArmed = std::min(smallestArmed, reach / height - 0.5f);
            }
        }
    }
    RecordProperty("smallestUnarmedMargin", std::to_string(smallestUnarmed));
    RecordProperty("smallestArmedMargin", std::to_string(smallestArmed));
}

TEST_F(FighterDataTest, AttacksLandQuicklyAndStayShort) {
    ASSERT_NE(data, nullptr);
    for (const char* c : kCategories)
        for (int k = 0; k < 4; ++k) {
            const Animation& a = Anim(std::string(c) + "Attack" + std::to_string(k));
            // The reach test poses the fighter at the first event, so a single event here makes
            // that moment the hit itself.
            ASSERT_EQ(a.events.size(), 1u) << a.name;
            EXPECT_EQ(a.events[0].event.name, "Hit");
            EXPECT_LT(a.events[0].time, 0.3f) << a.name;
            EXPECT_GE(a.duration, 0.25f) << a.name;
            EXPECT_LE(a.duration, 0.45f) << a.name;
        }
}

// The handlers of the game only look at these events; their order is the finishing move's script.
TEST_F(FighterDataTest, FinishingMovesCarryTheirEventsInOrder) {
    ASSERT_NE(data, nullptr);
    for (const char* c : kCategories) {
        const Animation& a = Anim(std::string(c) + "Fatality");
        // The script as short marks: F with its number for a Fatality event, S for a Speed event.
        // Other events are left out of the sequence.
        std::vector<std::string> seq;
        float lastBlow = 0;
        for (const EventKey& k : a.events) {
            if (k.event.name == "Fatality") seq.push_back("F" + std::to_string(k.event.intValue));
            if (k.event.name == "Speed") {
                EXPECT_FLOAT_EQ(k.event.floatValue, 1.0f);
                seq.push_back("S");
                lastBlow = k.time;
            }
        }
        EXPECT_EQ(seq, (std::vector<std::string>{"F1", "S", "S", "S", "S", "F0", "F2"})) << a.name;
        // This looks at the last event of whatever name, so nothing may be keyed after the end
        // mark.
        EXPECT_FLOAT_EQ(a.events.back().time, a.duration) << "Fatality 2 ends " << a.name;

        const Animation& victim = Anim(std::string(c) + "FatalityGotHit");
        // Attacker and victim play separate animations, and equal lengths let the pair finish
        // together.
        EXPECT_FLOAT_EQ(victim.duration, a.duration) << victim.name;
        EXPECT_TRUE(victim.events.empty()) << victim.name;  // the victim's handler must not hear the blows
        EXPECT_GT(lastBlow, 0);
    }
}

TEST_F(FighterDataTest, CatchingBoxFiresCoughtOnceWhenPlayed) {
    ASSERT_NE(data, nullptr);
    AnimationState state(*data);
    int cought = 0;
    state.events.Subscribe([&](const TrackEntry&, const EventData& e) { cought += e.name == "Cought"; });
    ASSERT_NE(state.SetAnimation("CatchingBox", false), nullptr);
    // Two seconds in game-sized steps rather than one jump, so an event fired again on a later
    // step would be counted.
    for (int i = 0; i < 120; ++i) state.Update(1.f / 60);
    EXPECT_EQ(cought, 1);
}

TEST_F(FighterDataTest, LoopsEndWhereTheyStart) {
    ASSERT_NE(data, nullptr);
    std::vector<std::string> loops = {"Run", "FistRun", "UnarmedIdle"};
    for (const char* c : kCategories) loops.push_back(std::string(c) + "Idle");
    for (const auto& name : loops) {
        const Animation& a = Anim(name);
        for (const BoneTimeline& tl : a.timelines) {
            ASSERT_FALSE(tl.keys.empty());
            // A loop jumps from its last key back to its first, so a larger gap would show as a
            // twitch on that bone.
            EXPECT_NEAR(tl.keys.front().a, tl.keys.back().a, 0.05f) << name << " bone " << tl.bone;
            EXPECT_NEAR(tl.keys.front().b, tl.keys.back().b, 0.005f) << name << " bone " << tl.bone;
        }
    }
}

}  // namespace
}  // namespace rt
