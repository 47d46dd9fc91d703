#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/fighter/FighterSkeleton.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"

namespace rt {
namespace {

const char* const kCategories[] = {"Fist", "Dagger", "Sword1h", "Sword2h", "Spear", "Axe"};

struct FighterDataTest : ::testing::Test {
    static void SetUpTestSuite() { data = LoadFighterSkeleton(RAILTOP_ASSETS_DIR); }
    static inline std::shared_ptr<const SkeletonData> data;

    const Animation& Anim(const std::string& name) {
        const Animation* a = data->FindAnimation(name);
        EXPECT_NE(a, nullptr) << name;
        static const Animation kEmpty;
        return a ? *a : kEmpty;
    }
};

TEST_F(FighterDataTest, EveryAnimationTheGameNamesExists) {
    ASSERT_NE(data, nullptr);
    std::vector<std::string> names = {"Run", "FistRun", "Block0", "Block1", "CatchingBox", "UnarmedIdle"};
    for (const char* c : kCategories)
        for (const char* suffix : {"Idle", "Attack0", "Attack1", "Attack2", "Attack3", "Fatality", "FatalityGotHit"})
            names.push_back(std::string(c) + suffix);
    for (const auto& n : names) EXPECT_NE(data->FindAnimation(n), nullptr) << n;
}

TEST_F(FighterDataTest, AttachmentPointsAndStandingHeight) {
    ASSERT_NE(data, nullptr);
    for (const char* bone : {"weapon1", "weapon2", "weapon2h", "hat", "belt", "head", "handF", "handB"})
        EXPECT_GE(data->FindBone(bone), 0) << bone;
    Skeleton s(*data);
    s.UpdateWorldTransform({});
    float top = 0, bottom = 10;
    for (size_t i = 0; i < s.Slots().size(); ++i) {
        const Slot& slot = s.Slots()[i];
        if (!slot.attachment) continue;
        for (Vec2 v : slot.attachment->vertices) {
            Vec2 p = s.Bones()[slot.data->bone].world.Apply(v);
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
        }
    }
    EXPECT_NEAR(bottom, 0, 0.03f);  // stands on its root
    EXPECT_NEAR(top, 1.8f, 0.1f);
    EXPECT_GT(s.FindBone("hat")->world.y, 1.65f);
}

TEST_F(FighterDataTest, AttacksLandQuicklyAndStayShort) {
    ASSERT_NE(data, nullptr);
    for (const char* c : kCategories)
        for (int k = 0; k < 4; ++k) {
            const Animation& a = Anim(std::string(c) + "Attack" + std::to_string(k));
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
        EXPECT_FLOAT_EQ(a.events.back().time, a.duration) << "Fatality 2 ends " << a.name;

        const Animation& victim = Anim(std::string(c) + "FatalityGotHit");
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
            EXPECT_NEAR(tl.keys.front().a, tl.keys.back().a, 0.05f) << name << " bone " << tl.bone;
            EXPECT_NEAR(tl.keys.front().b, tl.keys.back().b, 0.005f) << name << " bone " << tl.bone;
        }
    }
}

}  // namespace
}  // namespace rt
