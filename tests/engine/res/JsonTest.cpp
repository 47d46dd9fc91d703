/*
 * Checks how parsed JSON is copied into plain structs and which texts parse at all. ParseJson
 * turns text into a document, and the ReadRecord overloads hand each member to ReadField, which
 * comes back to them for nested structs and array elements. Records are filled in place over their
 * defaults, so a missing or mistyped member shows up as a default that did not change. Complaints
 * about types go to stderr, which the tests capture around the reading step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/res/Json.h"

namespace rt {
namespace {

struct HitVector {
    int32_t x = 0;
    int32_t y = 0;
};

struct Weapon {
    std::string EnglishName = "unnamed";
    int32_t unlockLevel = -1;
};

// The defaults written out here differ from zero or empty, so a test can tell a member that was
// left alone from one that was cleared. offset starts at 7, 7 although a HitVector by itself
// starts at 0, 0.
struct Category {
    std::string id = "none";
    float reach = 1.5f;
    bool twoHanded = true;
    std::vector<HitVector> hitVectors;
    std::vector<Weapon> weapons;
    std::vector<std::string> tags{"default"};
    HitVector offset{7, 7};
};

struct Root {
    std::vector<Category> weaponCategories;
};

// The overloads share a namespace with their structs, so argument-dependent lookup finds them when
// ReadField meets a nested record. A new struct needs its overload there as well.
void ReadRecord(const Json& j, HitVector& v) {
    ReadField(j, "x", v.x);
    ReadField(j, "y", v.y);
}
void ReadRecord(const Json& j, Weapon& w) {
    ReadField(j, "EnglishName", w.EnglishName);
    ReadField(j, "unlockLevel", w.unlockLevel);
}
void ReadRecord(const Json& j, Category& c) {
    ReadField(j, "id", c.id);
    ReadField(j, "reach", c.reach);
    ReadField(j, "twoHanded", c.twoHanded);
    ReadField(j, "hitVectors", c.hitVectors);
    ReadField(j, "weapons", c.weapons);
    ReadField(j, "tags", c.tags);
    ReadField(j, "offset", c.offset);
}
void ReadRecord(const Json& j, Root& r) { ReadField(j, "weaponCategories", r.weaponCategories); }

// A text that does not parse is recorded as a failure and gives a Root with its defaults, so the
// missing document is never read.
Root ReadRoot(std::string_view text) {
    auto parsed = ParseJson(text);
    EXPECT_TRUE(parsed) << parsed.error;
    Root root;
    if (parsed) ReadRecord(*parsed.document, root);
    return root;
}

TEST(JsonMapping, ReadsNestedRecordsAndArrays) {
    // version, extra and z belong to no struct and must be passed over. reach is written as the
    // integer 2 and still has to fill a float, and the empty second category shows the untouched
    // defaults.
    Root root = ReadRoot(R"({
        "version": 3,
        "weaponCategories": [
          {"id": "Sword1h", "reach": 2, "twoHanded": false, "extra": {"deep": [1, 2]},
           "hitVectors": [{"x": 1, "y": -2}, {"x": -3, "y": 4, "z": 9}],
           "weapons": [{"EnglishName": "短剑", "unlockLevel": 3}, {"EnglishName": "Katana"}],
           "tags": ["sharp", "steel"], "offset": {"y": 1}},
          {}
        ]})");
    ASSERT_EQ(root.weaponCategories.size(), 2u);
    const Category& sword = root.weaponCategories[0];
    EXPECT_EQ(sword.id, "Sword1h");
    EXPECT_EQ(sword.reach, 2.0f);
    EXPECT_FALSE(sword.twoHanded);
    ASSERT_EQ(sword.hitVectors.size(), 2u);
    EXPECT_EQ(sword.hitVectors[0].y, -2);
    EXPECT_EQ(sword.hitVectors[1].x, -3);
    ASSERT_EQ(sword.weapons.size(), 2u);
    EXPECT_EQ(sword.weapons[0].EnglishName, "短剑");
    EXPECT_EQ(sword.weapons[0].unlockLevel, 3);
    EXPECT_EQ(sword.weapons[1].unlockLevel, -1);  // missing: the default stays
    // An array replaces the default contents instead of adding to them, so "default" is gone.
    EXPECT_EQ(sword.tags, (std::vector<std::string>{"sharp", "steel"}));
    EXPECT_EQ(sword.offset.x, 7);  // a nested record keeps its defaults for missing members
    EXPECT_EQ(sword.offset.y, 1);

    const Category& empty = root.weaponCategories[1];
    EXPECT_EQ(empty.id, "none");
    EXPECT_EQ(empty.reach, 1.5f);
    EXPECT_TRUE(empty.twoHanded);
    EXPECT_EQ(empty.tags, std::vector<std::string>{"default"});
}

TEST(JsonMapping, WrongTypesKeepTheDefaultAndNameTheMember) {
    struct Case {
        const char* json;
        const char* member;  // named in the one log line
    };
    // Every text is valid JSON, so the refusal has to come from the mapping. null counts as a
    // wrong type and not as a missing member, 1 is not taken for true, and 1e300 is a number but
    // too large for a float.
    const Case cases[] = {
        {R"({"id": 5})", "\"id\""},
        {R"({"reach": "far"})", "\"reach\""},
        {R"({"twoHanded": 1})", "\"twoHanded\""},
        {R"({"twoHanded": null})", "\"twoHanded\""},
        {R"({"hitVectors": {"x": 1}})", "\"hitVectors\""},
        {R"({"offset": [1, 2]})", "\"offset\""},
        {R"({"tags": "sharp"})", "\"tags\""},
        {R"({"reach": 1e300})", "\"reach\""},
    };
    for (const Case& c : cases) {
        auto parsed = ParseJson(c.json);
        ASSERT_TRUE(parsed) << c.json;
        Category category;
        // Capturing starts after the parse, so the single line counted below comes from the
        // mapping.
        testing::internal::CaptureStderr();
        ReadRecord(*parsed.document, category);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.json << ": " << log;
        EXPECT_NE(log.find(c.member), std::string::npos) << log;
        // Members the text never mentions are checked too, so a refused value must not disturb its
        // neighbours.
        EXPECT_EQ(category.id, "none");
        EXPECT_EQ(category.reach, 1.5f);
        EXPECT_TRUE(category.twoHanded);
        EXPECT_TRUE(category.hitVectors.empty());
        EXPECT_EQ(category.tags, std::vector<std::string>{"default"});
        EXPECT_EQ(category.offset.x, 7);
    }
}

TEST(JsonMapping, IntegersOutOfRangeOrFractionalAreWrongTypes) {
    // Both ends of the int32 range are accepted, and one step beyond either leaves the default 0.
    // 18446744073709551615, the largest unsigned 64-bit number, must not wrap round to -1. The
    // lowest value is written as a subtraction because 2147483648 does not fit an int.
    const std::pair<const char*, int32_t> cases[] = {
        {R"({"x": 2147483647})", 2147483647},  {R"({"x": -2147483648})", -2147483647 - 1},
        {R"({"x": 2147483648})", 0},           {R"({"x": -2147483649})", 0},
        {R"({"x": 18446744073709551615})", 0}, {R"({"x": 1.5})", 0},
    };
    for (auto [json, expected] : cases) {
        HitVector v;
        testing::internal::CaptureStderr();
        ReadRecord(*ParseJson(json).document, v);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(v.x, expected) << json;
    }
}

TEST(JsonMapping, BadArrayElementsStayDefaultInPlace) {
    testing::internal::CaptureStderr();
    // A bad element keeps its place, so later elements do not move up: x reads 1, 0, 3 and the
    // tags read "a", "", "c". The log names the element by its index, counted from 0.
    Root root = ReadRoot(R"({"weaponCategories": [{"hitVectors": [{"x": 1}, 7, {"x": 3}],
                                                   "tags": ["a", 2, "c"]}]})");
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(root.weaponCategories.size(), 1u);
    const Category& c = root.weaponCategories[0];
    ASSERT_EQ(c.hitVectors.size(), 3u);
    EXPECT_EQ(c.hitVectors[0].x, 1);
    EXPECT_EQ(c.hitVectors[1].x, 0);
    EXPECT_EQ(c.hitVectors[2].x, 3);
    EXPECT_EQ(c.tags, (std::vector<std::string>{"a", "", "c"}));
    EXPECT_NE(log.find("\"hitVectors[1]\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"tags[1]\""), std::string::npos) << log;
}

TEST(JsonParse, MalformedTextGivesAnErrorNotAThrow) {
    const char* bad[] = {"",
                         "   ",
                         "{\"weaponCategories\": [{\"id\": \"Fist\"",
                         "not json",
                         "{\"a\": 1,}",
                         "[1, 2",
                         "{\"a\": tru}",
                         "\xff\xfe{}",
                         "{\"a\": \"\\u12\"}"};
    for (const char* text : bad) {
        ParsedJson parsed;
        // parsed is declared outside the macro so that its result can still be checked afterwards.
        EXPECT_NO_THROW(parsed = ParseJson(text)) << text;
        EXPECT_FALSE(parsed) << text;
        EXPECT_FALSE(parsed.error.empty()) << text;
    }
    // A document that is not an object maps onto nothing and leaves the record as it was.
    auto array = ParseJson("[1, 2, 3]");
    ASSERT_TRUE(array);
    Root root;
    // One entry is put in beforehand; if the array were to reset the record, the size would drop
    // to 0.
    root.weaponCategories.resize(1);
    ReadRecord(*array.document, root);
    EXPECT_EQ(root.weaponCategories.size(), 1u);
}

TEST(JsonParse, AcceptsAByteOrderMarkAndDeepNesting) {
    // EF BB BF is the UTF-8 byte order mark, which has to be skipped before the object starts.
    EXPECT_TRUE(ParseJson("\xef\xbb\xbf{\"a\": 1}"));
    // At 20000 levels, code that calls itself once per level could run out of stack, both while
    // parsing and while the document is destroyed at the end of the test.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    auto parsed = ParseJson(deep);
    EXPECT_TRUE(parsed) << parsed.error;
}

}  // namespace
}  // namespace rt
