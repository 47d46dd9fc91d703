/*
 * Checks the skeleton loader from both sides. The shared test figure must load with the counts,
 * links and durations that its JSON gives, and a table of broken texts must each return null and
 * fill in an error. The table matches just a fragment of the message, such as the path bones.b, so
 * the wording around it can change without breaking the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/SkeletonJson.h"
#include "engine/util/Log.h"
#include "tests/engine/anim/TestSkeleton.h"

namespace rt {
namespace {

TEST(SkeletonJsonTest, ReadsBonesSlotsSkinsAndAnimations) {
    auto data = test::TestSkeletonData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->bones.size(), 7u);
    EXPECT_EQ(data->bones[data->FindBone("hand")].parent, data->FindBone("arm"));
    EXPECT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->skins.size(), 2u);
    const PolygonAttachment* torso = data->skins[0].Find(data->FindSlot("torso"), "torso");
    ASSERT_NE(torso, nullptr);
    // The torso is a polygon of four points, split into two triangles of three indices each.
    EXPECT_EQ(torso->triangles.size(), 6u);
    // The JSON gives #FF0000 without alpha, which reads as fully opaque.
    EXPECT_EQ(torso->color, Color(1, 0, 0, 1));
    const Animation* strike = data->FindAnimation("strike");
    ASSERT_NE(strike, nullptr);
    EXPECT_FLOAT_EQ(strike->duration, 1);
    ASSERT_EQ(strike->events.size(), 4u);
    EXPECT_EQ(strike->events[0].event.name, "A");  // sorted by time
    EXPECT_FLOAT_EQ(data->FindAnimation("wave")->duration, 1);  // from its last key
}

TEST(SkeletonJsonTest, BadDataIsRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // For example, an event at time 1 in an animation of duration 0.5 is refused for its duration,
    // and keys at times 1 and then 0 because times must not decrease.
    const Case cases[] = {
        {"{not json", "parse"},
        {R"({"bones": []})", "bones"},
        {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}], "slots": []})", "bones.b"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "slots.s"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})", "colour"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "q"}]})", "default skin"},
        {R"({"bones": [{"name": "a"}], "slots": [],
             "animations": {"x": {"bones": {"nope": {"rotate": [{"time": 0}]}}}}})", "animations.x"},
        {R"({"bones": [{"name": "a"}], "slots": [],
             "animations": {"x": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0}]}}}}})", "decrease"},
        {R"({"bones": [{"name": "a"}], "slots": [],
             "animations": {"x": {"duration": 0.5, "events": [{"time": 1, "name": "e"}]}}})", "duration"},
        {R"({"bones": [{"name": "a", "x": "far"}], "slots": []})", "number"},
    };
    SetMinLogLevel(LogLevel::Error);
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(LoadSkeletonJson(c.json, &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace rt
