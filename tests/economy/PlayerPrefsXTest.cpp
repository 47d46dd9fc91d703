/*
 * Pins down the text format in which arrays are kept in the key-value store and what the getters
 * make of text that doesn't fit it. Setters join the elements with a separator, a bar for numbers
 * and bools and a line break for strings, and refuse an empty array. Getters use the defaults only
 * when the key is absent; once it exists, the stored text alone decides the number of elements. A
 * piece that can't be read becomes zero or false in its place, so the elements after it keep their
 * positions.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "economy/PlayerPrefsX.h"
#include "engine/store/MemoryStore.h"

namespace rt {

namespace {
using P = PlayerPrefsX;
}

TEST(PlayerPrefsX, IntArraysAreDecimalsJoinedByBarsAndReadBackWhateverTheCount) {
    MemoryStore store;
    const std::array<int32_t, 3> values{5, 0, -12};
    EXPECT_TRUE(P::SetIntArray(store, "a", values));
    EXPECT_EQ(store.GetString("a"), "5|0|-12");
    EXPECT_EQ(P::GetIntArray(store, "a", 13), (std::vector<int32_t>{5, 0, -12}));
    // The default value 7 and length 2 are ignored because the key exists, and all three stored
    // elements come back.
    EXPECT_EQ(P::GetIntArray(store, "a", 7, 2), (std::vector<int32_t>{5, 0, -12}));
    // The smallest int32 has no positive counterpart, so a reader that parsed the digits as an
    // int32 and then negated them would fail on it.
    const std::array<int32_t, 2> extremes{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    P::SetIntArray(store, "b", extremes);
    EXPECT_EQ(P::GetIntArray(store, "b", 0), (std::vector<int32_t>(extremes.begin(), extremes.end())));
}

TEST(PlayerPrefsX, AbsentKeysGiveTheDefaultsAndEmptyArraysAreNeverStored) {
    MemoryStore store;
    // With one number after the key, that number is the length and the elements are zero. With
    // two, as in the next check, the first is the value and the second the length: 4, 3 gives
    // three fours.
    EXPECT_EQ(P::GetIntArray(store, "statValues", 13), std::vector<int32_t>(13, 0));
    EXPECT_EQ(P::GetIntArray(store, "x", 4, 3), std::vector<int32_t>(3, 4));
    EXPECT_EQ(P::GetFloatArray(store, "x", 0.5f, 2), std::vector<float>(2, 0.5f));
    EXPECT_EQ(P::GetBoolArray(store, "x", true, 2), std::vector<bool>(2, true));
    EXPECT_EQ(P::GetStringArray(store, "x", "z", 2), (std::vector<std::string>{"z", "z"}));
    EXPECT_TRUE(P::GetFloatArray(store, "x").empty());
    EXPECT_TRUE(P::GetBoolArray(store, "x").empty());
    EXPECT_TRUE(P::GetStringArray(store, "x").empty());

    const std::array<int32_t, 2> old{1, 2};
    P::SetIntArray(store, "k", old);
    // A refused write returns false and leaves the old text in place; it doesn't clear the key.
    EXPECT_FALSE(P::SetIntArray(store, "k", std::span<const int32_t>{}));
    EXPECT_FALSE(P::SetFloatArray(store, "k", std::span<const float>{}));
    EXPECT_FALSE(P::SetBoolArray(store, "k", std::span<const bool>{}));
    EXPECT_FALSE(P::SetStringArray(store, "k", std::span<const std::string>{}));
    EXPECT_EQ(store.GetString("k"), "1|2");
    EXPECT_FALSE(P::SetIntArray(store, "never", std::span<const int32_t>{}));
    EXPECT_FALSE(store.HasKey("never"));
}

TEST(PlayerPrefsX, FloatsAndBoolsRoundTrip) {
    MemoryStore store;
    // Values that need full precision or lie near the float limit. Negative zero compares equal to
    // zero, so the check says nothing about its sign.
    const std::array<float, 5> floats{0.1f, -1e-7f, 3.4e38f, 0.7f, -0.f};
    P::SetFloatArray(store, "f", floats);
    EXPECT_EQ(P::GetFloatArray(store, "f"), std::vector<float>(floats.begin(), floats.end()));
    const std::array<bool, 3> bools{true, false, true};
    P::SetBoolArray(store, "b", bools);
    EXPECT_EQ(store.GetString("b"), "True|False|True");
    EXPECT_EQ(P::GetBoolArray(store, "b"), (std::vector<bool>{true, false, true}));
}

TEST(PlayerPrefsX, TextArraysSplitAtTheirSeparatorEvenInsideAnElement) {
    MemoryStore store;
    const std::array<std::string, 2> two{"first", "second"};
    P::SetStringArray(store, "s", two);
    EXPECT_EQ(store.GetString("s"), "first\nsecond");
    EXPECT_EQ(P::GetStringArray(store, "s"), (std::vector<std::string>{"first", "second"}));
    const std::array<std::string, 2> withSeparator{"a,b", "c"};
    P::SetStringArray(store, "c", ',', withSeparator);
    // Separators inside an element are not escaped: two elements were written, "a,b" and "c", and
    // three are read.
    EXPECT_EQ(P::GetStringArray(store, "c", ',', "", 0), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(PlayerPrefsX, NoSeparatorsSplitAtEveryWhiteSpaceKeepingEmptyPieces) {
    const std::array<std::string, 5> none{"", "", "", "", ""};
    // Two spaces in a row or a space at the start give an empty piece, so the position of later
    // pieces depends on each space. White space of several bytes has to be matched whole, without
    // cutting into the other characters.
    const struct {
        const char* stored;
        std::vector<std::string> pieces;
    } cases[] = {
        {"dev1 Zorvane", {"dev1", "Zorvane"}},
        {"dev1  Zorvane", {"dev1", "", "Zorvane"}},
        {"a\tb\nc\rd", {"a", "b", "c", "d"}},
        {"a\u3000b\u00a0c", {"a", "b", "c"}},  // ideographic and no-break spaces
        {"名字 axe8", {"名字", "axe8"}},
        {" x", {"", "x"}},
        {"", {""}},
    };
    for (const auto& c : cases) {
        MemoryStore store;
        store.SetString("zorvaneData", c.stored);
        EXPECT_EQ(P::GetStringArray(store, "zorvaneData", none), c.pieces) << c.stored;
    }
    MemoryStore store;
    // An absent key gives no pieces at all, while a stored empty text gives one empty piece.
    EXPECT_TRUE(P::GetStringArray(store, "zorvaneData", none).empty());
    store.SetString("k", "a--b;c");
    // A separator may be longer than one character: "--" splits once, with no empty piece between
    // the dashes.
    const std::array<std::string, 3> some{"", "--", ";"};
    EXPECT_EQ(P::GetStringArray(store, "k", some), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(PlayerPrefsX, Vector3NeedsThreeStoredFloats) {
    MemoryStore store;
    P::SetVector3(store, "v", {1.5f, -2, 0.25f});
    EXPECT_EQ(P::GetVector3(store, "v"), (Vec3{1.5f, -2, 0.25f}));
    const std::array<float, 2> two{1, 2};
    P::SetFloatArray(store, "v", two);
    // Two floats are not filled up to {1, 2, 0}; the whole vector reads as zero.
    EXPECT_EQ(P::GetVector3(store, "v"), (Vec3{0, 0, 0}));
    EXPECT_EQ(P::GetVector3(store, "absent"), (Vec3{0, 0, 0}));
}

TEST(PlayerPrefsX, DamagedPiecesReadAsZeroWithoutStoppingTheRest) {
    // The integer reader is strict: no spaces around the digits, no plus sign, no fraction or
    // exponent. A number too large for an int32 becomes 0 and is not held at the limit.
    const struct {
        const char* stored;
        std::vector<int32_t> ints;
    } cases[] = {
        {"1|x|3", {1, 0, 3}},
        {"", {0}},
        {"||", {0, 0, 0}},
        {" 4|5 |+6", {0, 0, 0}},
        {"99999999999|-7", {0, -7}},
        {"1.5|2e3", {0, 0}},
    };
    for (const auto& c : cases) {
        MemoryStore store;
        store.SetString("statValues", c.stored);
        EXPECT_EQ(P::GetIntArray(store, "statValues", 13), c.ints) << c.stored;
    }
    MemoryStore store;
    store.SetString("f", "0.5|nope|-2");
    EXPECT_EQ(P::GetFloatArray(store, "f"), (std::vector<float>{0.5f, 0, -2}));
    store.SetString("b", "True|maybe|false");
    EXPECT_EQ(P::GetBoolArray(store, "b"), (std::vector<bool>{true, false, false}));
    store.SetInt("wrongType", 5);  // an int where an array text belongs
    // The key exists, so the thirteen defaults don't apply; the result is a single zero, the same
    // as for an empty text.
    EXPECT_EQ(P::GetIntArray(store, "wrongType", 13), (std::vector<int32_t>{0}));
}

}  // namespace rt
