/*
 * Checks how marked-up text becomes a list of characters, each with its own colour and size. A tag
 * the parser accepts vanishes and affects the characters it encloses; one it does not accept stays
 * in the text, character by character. The table of inputs looks only at the characters shown,
 * while the nesting test reads colour and size from the parser's output directly.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {

namespace {

const Color kGreen = Color::HexA(0xBCFF00FF);
const Color kRed = Color::Hex(0xFF0000);

// What a parsed text shows: its characters as UTF-32 and, per character, colour and size.
struct Shown {
    std::u32string chars;
    std::vector<const Color*> colors;  // null: the label's colour
    std::vector<float> sizes;
};

// Keeps the characters and sizes and leaves the colours out; tests that need a colour call the
// parser themselves.
Shown Parse(const std::string& text, bool rich = true) {
    std::vector<RichChar> out;
    ParseRichText(text, rich, out);
    Shown s;
    for (const auto& c : out) {
        s.chars.push_back(c.code);
        s.sizes.push_back(c.size);
    }
    return s;
}

TEST(RichTextTest, TagsAreShownOrAppliedAsATableSays) {
    struct Case {
        const char* input;
        std::u32string shown;
    };
    // A refused tag costs only its own meaning, and parsing goes on right behind its '<'. In
    // "<<color=#FF0000>>" the first '<' is plain text, the tag after it is applied, and the last
    // '>' is plain again, which leaves "<>". Bad UTF-8 gives one replacement for each byte, so the
    // two bytes of a cut-off three-byte character show as two.
    const Case cases[] = {
        {"plain", U"plain"},
        {"<color=#BCFF00FF>心</color>", U"心"},
        {"a<color=#FF0000>b</color>c", U"abc"},
        {"<size=40>big</size>", U"big"},
        {"<color=#FF0000><size=20>x</size></color>", U"x"},
        {"<color=red>x</color>", U"<color=red>x</color>"},         // named colours are not tags
        {"<color=#FF00>x", U"<color=#FF00>x"},                     // wrong digit count
        {"<color=#GG0000>x", U"<color=#GG0000>x"},                 // not hex
        {"<b>bold</b>", U"<b>bold</b>"},                           // unknown tags
        {"</color>x", U"</color>x"},                               // closing with nothing open
        {"<size=0>x", U"<size=0>x"},                               // sizes are positive
        {"<size=-3>x", U"<size=-3>x"},
        {"<size=12.5>x</size>", U"x"},
        {"<color=#FF0000>never closed", U"never closed"},
        {"a < b > c", U"a < b > c"},
        {"<", U"<"},
        {"<<color=#FF0000>>", U"<>"},
        {"line\nbreak", U"line\nbreak"},
        {"", U""},
        {"\xff\xfe", U"\uFFFD\uFFFD"},                            // bad UTF-8 shows replacements
        {"\xe4\xb8", U"\uFFFD\uFFFD"},                            // a cut-off sequence
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Parse(c.input).chars, c.shown);
    }
}

TEST(RichTextTest, NestedTagsApplyInnermostAndRestoreOuter) {
    std::vector<RichChar> out;
    ParseRichText("a<color=#FF0000>b<color=#BCFF00FF>c</color>d<size=10>e</size></color>f", true, out);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_FALSE(out[0].colored);
    // Characters by index: a 0, b 1, c 2, d 3, e 4, f 5. Closing the inner colour brings red back
    // for d, and e has red and size 10 together, as a size tag leaves the colour alone.
    EXPECT_TRUE(out[1].colored);
    EXPECT_EQ(out[1].color, kRed);
    EXPECT_EQ(out[2].color, kGreen);
    EXPECT_EQ(out[3].color, kRed);
    EXPECT_EQ(out[4].size, 10);
    EXPECT_EQ(out[4].color, kRed);
    EXPECT_FALSE(out[5].colored);
    // Size 0 means that no size tag is open and the label's own size applies.
    EXPECT_EQ(out[5].size, 0);
}

TEST(RichTextTest, RichTextOffShowsTagsLiterally) {
    EXPECT_EQ(Parse("<color=#FF0000>x</color>", false).chars, U"<color=#FF0000>x</color>");
}

TEST(RichTextTest, ArbitraryBytesNeverCrash) {
    std::string junk;
    // 37 and 256 have no common factor, so each run of 256 bytes holds every byte value once, zero
    // and '<' included. 2000 bytes go through the cycle more than seven times.
    for (int i = 0; i < 2000; ++i) junk.push_back(static_cast<char>((i * 37 + 11) % 256));
    // Ends with tags opened inside unfinished tags, closings that match nothing, and a very large
    // size.
    junk += "<color=#<size=<</color></size><size=99999>";
    std::vector<RichChar> out;
    ParseRichText(junk, true, out);
    EXPECT_FALSE(out.empty());
}

}  // namespace

}  // namespace rt
