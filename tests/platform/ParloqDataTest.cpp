/*
 * Checks how a service answer becomes a record and how a package name becomes a store command.
 * ParseParloqAnswer either fills the record and returns true, or returns false with a reason and
 * leaves the record alone. Numbers of the right type but out of range are pulled to a limit, while
 * wrong types, missing members and overlong texts fail the whole answer. The helpers start from
 * one good answer and change a single member, so a result points to that member.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/ParloqData.h"
#include "platform/StorePage.h"
#include "tests/servers/PromoServer.h"

namespace rt {
namespace {

nlohmann::json GoodData() {
    nlohmann::json data = GoodPromoData("https://cdn.example/b.png");
    data["scaleAnimationSpeed"] = 2.5;
    return data;
}

bool Parse(const std::string& text, ParloqParsedJson& out, std::string& error) {
    return ParseParloqAnswer(text, out, error);
}

TEST(ParloqAnswer, ReadsEveryMemberAndIgnoresUnknownOnes) {
    nlohmann::json answer = {{"result", true}, {"data", GoodData()}, {"extra", {{"a", 1}}}};
    answer["data"]["extra"] = nullptr;
    ParloqParsedJson parsed;
    std::string error;
    ASSERT_TRUE(Parse(answer.dump(), parsed, error)) << error;
    EXPECT_TRUE(parsed.result);
    EXPECT_EQ(parsed.data.bundeId, "com.example.other");
    EXPECT_EQ(parsed.data.adAppId, 9);
    EXPECT_EQ(parsed.data.horizontalOrientation, -1);
    EXPECT_EQ(parsed.data.buttonVisualLink, "https://cdn.example/b.png");
    EXPECT_FLOAT_EQ(parsed.data.scaleAnimationSpeed, 2.5f);

    // Reuses the filled record, so result has to be overwritten from true to false.
    ASSERT_TRUE(Parse(R"({"result": false})", parsed, error)) << "no advertisement needs no data";
    EXPECT_FALSE(parsed.result);
}

TEST(ParloqAnswer, MalformedOrMistypedAnswersFail) {
    // Builds a good answer with one member replaced, or removed when value is the discarded
    // marker. Null could not serve as the marker, because it is itself a JSON value and would test
    // a wrong type instead.
    auto with = [](const char* key, nlohmann::json value) {
        nlohmann::json a = {{"result", true}, {"data", GoodData()}};
        if (value.is_discarded())
            a["data"].erase(key);
        else
            a["data"][key] = value;
        return a.dump();
    };
    const nlohmann::json missing(nlohmann::json::value_t::discarded);
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "<html>"},
        {"cut short", R"({"result": true, "data": {)"},
        {"an array", "[true]"},
        {"no result", R"({"data": {}})"},
        {"result as text", R"({"result": "true"})"},
        {"data missing", R"({"result": true})"},
        {"data as text", R"({"result": true, "data": "x"})"},
        {"a member missing", with("cooldown", missing)},
        {"a number as text", with("lifeTime", "30")},
        {"a fraction for a whole number", with("appId", 3.5)},
        {"a text as number", with("bundeId", 5)},
        {"a scale as text", with("scaleAnimationMinScale", "1")},
        {"a link far too long", with("buttonVisualLink", std::string(5000, 'a'))},
        {"an id far too long", with("bundeId", std::string(200, 'a'))},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
    };
    // The nesting case is about the stack: 100000 open brackets could exhaust it in a reader that
    // recurses without a limit.
    for (const Case& c : cases) {
        ParloqParsedJson parsed;
        // A mark set beforehand: a parser that wrote into the record before failing would
        // overwrite the 77.
        parsed.data.lifeTime = 77;
        std::string error;
        EXPECT_FALSE(Parse(c.text, parsed, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(parsed.data.lifeTime, 77) << c.name << ": a failed parse leaves the record alone";
    }
}

TEST(ParloqAnswer, HostileNumbersAreClamped) {
    auto read = [](const char* key, const nlohmann::json& value) {
        nlohmann::json a = {{"result", true}, {"data", GoodData()}};
        a["data"][key] = value;
        ParloqParsedJson parsed;
        std::string error;
        EXPECT_TRUE(ParseParloqAnswer(a.dump(), parsed, error)) << key << ": " << error;
        return parsed.data;
    };
    EXPECT_EQ(read("lifeTime", 1000000000).lifeTime, ParloqLimits::kMaxLifeTime);
    EXPECT_EQ(read("lifeTime", -5).lifeTime, ParloqLimits::kMinLifeTime);
    EXPECT_EQ(read("cooldown", -1).cooldown, 0);
    EXPECT_EQ(read("cooldown", 9223372036854775807LL).cooldown, ParloqLimits::kMaxCooldown);
    // This is the largest unsigned 64-bit number. Read as signed it would be -1 and clamp to 0,
    // the wrong end of the range.
    EXPECT_EQ(read("cooldown", 18446744073709551615ULL).cooldown, ParloqLimits::kMaxCooldown);
    EXPECT_EQ(read("appId", 18446744073709551615ULL).appId, INT_MAX);
    EXPECT_EQ(read("adAppId", -9223372036854775807LL).adAppId, INT_MIN);
    EXPECT_EQ(read("verticalOrientation", 5).verticalOrientation, 1);
    EXPECT_EQ(read("horizontalOrientation", -9).horizontalOrientation, -1);
    EXPECT_EQ(read("relativeScreenSizeX", 0).relativeScreenSizeX, ParloqLimits::kMinScreen);
    // An advertisement may be no wider than its screen, so 99999 becomes 1280; the lower limit is
    // 1.
    EXPECT_EQ(read("adSizeX", 99999).adSizeX, 1280);
    EXPECT_EQ(read("adSizeY", -3).adSizeY, 1);
    EXPECT_EQ(read("offsetX", -100000).offsetX, -1280);
    EXPECT_FLOAT_EQ(read("scaleAnimationMinScale", 1e300).scaleAnimationMinScale, ParloqLimits::kMaxScale);
    // 0.1 is raised to the good data's minimum of 0.9, or the scale range would be reversed.
    EXPECT_FLOAT_EQ(read("scaleAnimationMaxScale", 0.1).scaleAnimationMaxScale, 0.9f)
        << "never below the minimum";
    // The limit applies to the magnitude, so a negative speed keeps its sign.
    EXPECT_FLOAT_EQ(read("scaleAnimationSpeed", -1e9).scaleAnimationSpeed, -ParloqLimits::kMaxSpeed);
}

TEST(StorePageTest, OnlyPlainPackageNamesAreOpened) {
    for (const char* id : {"com.example.other", "a.b", "org.game_2.App9"})
        EXPECT_TRUE(StorePage::IsValidId(id)) << id;
    // Refused are a single part, empty parts, a part starting with a digit, characters other than
    // ASCII letters, digits and underscores, leading dashes, a trailing newline, and a name of 153
    // characters.
    for (const std::string& id : std::vector<std::string>{
             "", "com", "com.", ".com.x", "com..x", "com.1x", "com.x y", "com.x;rm", "com.x/../y", "--help.x",
             "com.x\n", "com.\xC3\xA9t\xC3\xA9", std::string(151, 'a') + ".b"})
        EXPECT_FALSE(StorePage::IsValidId(id)) << id;
    // The command is a list of arguments, with the id inside one of them.
    EXPECT_EQ(StorePage::OpenCommand("com.example.other"),
              (std::vector<std::string>{"xdg-open",
                                        "https://play.google.com/store/apps/details?id=com.example.other"}));
}

}  // namespace
}  // namespace rt
