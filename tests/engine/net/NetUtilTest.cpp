/*
 * Checks three helpers: percent-encoding of URL text, decoding of PNG bytes under a size limit,
 * and settings read from several sources. The image cases start from PNG data made in memory and
 * mostly damage one thing each. The settings test feeds one object step by step, so its
 * expectations depend on the calls before them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/net/ImageDecode.h"
#include "engine/net/Url.h"
#include "engine/util/Settings.h"
#include "tests/servers/TestPictures.h"

namespace rt {
namespace {

TEST(UrlEscapeTest, KeepsUnreservedAndEncodesTheRest) {
    EXPECT_EQ(UrlEscape("com.railtop.game"), "com.railtop.game");
    EXPECT_EQ(UrlEscape("a b&c=d/e?f#g"), "a%20b%26c%3Dd%2Fe%3Ff%23g");
    EXPECT_EQ(UrlEscape("~-_."), "~-_.");
    // Escaping works byte by byte, so one three-byte UTF-8 character becomes three escapes.
    EXPECT_EQ(UrlEscape("\xE4\xB8\xAD"), "%E4%B8%AD");
    // The explicit length keeps the zero byte, which would otherwise end the string.
    EXPECT_EQ(UrlEscape(std::string_view("\0", 1)), "%00");
}

TEST(DecodeImageTest, ChecksTheHeaderBeforeDecoding) {
    std::string png = TestPng(8, 4);
    // Each of the 16 rows unpacks to one filter byte and 16 pixels of 4 bytes, 1040 bytes in all.
    std::string damaged = PngUnpackingTo(16, 16, 16 * (1 + 16 * 4));
    // 33 skips the signature (8) and the header chunk (25), 8 the next chunk's length and type,
    // and 2 the zlib header.
    damaged[33 + 8 + 2] = '\xFF';  // the first deflate block of the pixels: a block type that does not exist
    // The limit used below is 1024 x 1024, so 1025 is the first width to fail. The 20 MB row has
    // an acceptable size in its header; only the amount of unpacked data gives it away.
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
    } cases[] = {{"a small PNG", png, true},
                 {"not a picture", "<html>hello</html>", false},
                 {"empty", "", false},
                 {"20000 x 20000 in the header", WithPngSize(png, 20000, 20000), false},
                 {"1025 wide", WithPngSize(png, 1025, 4), false},
                 {"truncated", TestPng(64, 64).substr(0, 200), false},
                 {"a chunk longer than the data", WithSecondChunkLength(png, 0x7ffffff0), false},
                 {"unpacks as it should", PngUnpackingTo(16, 16, 16 * (1 + 16 * 4)), true},
                 {"damaged packed pixels", damaged, false},
                 {"a 16 x 16 that unpacks to 20 MB", PngUnpackingTo(16, 16, 20 << 20), false},
                 {"a JPEG", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11), false}};
    for (const Case& c : cases) {
        Image image;
        std::string error;
        EXPECT_EQ(DecodeImage(c.bytes, 1024, 1024, image, error), c.ok) << c.name << ": " << error;
        EXPECT_EQ(error.empty(), c.ok) << c.name;
    }
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeImage(png, 1024, 1024, image, error));
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.height, 4);
    EXPECT_EQ(image.rgba.size(), 8u * 4 * 4);
}

TEST(SettingsTest, FileThenEnvironmentThenCommandLine) {
    auto path = std::filesystem::temp_directory_path() / ("railtop-settings-" + std::to_string(getpid()));
    // Blanks around names and values are trimmed, only the first = splits a line, and a line
    // without one is skipped. The temporary stream closes at the end of this statement, so the
    // text is on disk before it is read.
    std::ofstream(path)
        << "# comment\n\n promo_url = https://file.example/ \nbroken line\nca = a=b\nkeep = 1\n";
    Settings s;
    s.ReadFile(path);
    // A missing file must leave the values already read in place.
    s.ReadFile(path.string() + ".missing");
    EXPECT_EQ(s.Get("promo_url"), "https://file.example/");
    EXPECT_EQ(s.Get("ca"), "a=b");
    EXPECT_FALSE(s.Has("broken line"));
    // Only names starting with RAILTOP_ count, and the rest is lowercased: RAILTOP_PROMO_URL sets
    // promo_url. An empty value is kept, an empty name is not.
    const char* env[] = {"RAILTOP_PROMO_URL=https://env.example/", "HOME=/x", "RAILTOP_=x",
                         "RAILTOP_EMPTY=", nullptr};
    s.ReadEnvironment(env);
    EXPECT_EQ(s.Get("promo_url"), "https://env.example/");
    EXPECT_TRUE(s.Has("empty"));
    EXPECT_FALSE(s.Has("home"));
    EXPECT_FALSE(s.Has(""));
    s.Set("promo_url", "https://option.example/");
    EXPECT_EQ(s.Get("promo_url"), "https://option.example/");
    EXPECT_EQ(s.Get("keep"), "1");
    EXPECT_EQ(s.Get("absent", "fallback"), "fallback");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace rt
