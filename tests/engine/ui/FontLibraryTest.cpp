#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/FontLibrary.h"
#include "tests/engine/util/MappedLibrary.h"

namespace rt {

namespace {

// The glyph's pixels, row by row without the surface's padding.
std::vector<uint8_t> Pixels(TTF_Font* font, char32_t code, int& w, int& h) {
    std::vector<uint8_t> out;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
    if (!s) return out;
    w = s->w;
    h = s->h;
    const auto* bytes = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        out.insert(out.end(), bytes + y * s->pitch, bytes + y * s->pitch + s->w * s->format->BytesPerPixel);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

// fontconfig is asked for the font's file once, found or not, and not kept in memory for the run.
TEST(FontLibrary, SearchesWithoutKeepingFontconfig) {
    FontLibrary::Shared().Available();
    EXPECT_FALSE(test::Mapped("libfontconfig"));
}

// The one face goes from size to size; each must draw and measure exactly as a face opened at
// that size alone, whatever sizes came before.
TEST(FontLibrary, EachSizeDrawsAsAFaceOpenedAtThatSize) {
    FontLibrary& fonts = FontLibrary::Shared();
    if (!fonts.Available()) GTEST_SKIP() << "no CJK font installed";
    for (int px : {20, 93, 35, 20, 512, 1, 35}) {
        TTF_Font* alone = TTF_OpenFontIndex(fonts.Path().c_str(), px, fonts.FaceIndex());
        ASSERT_NE(alone, nullptr);
        EXPECT_EQ(fonts.Ascent(px), TTF_FontAscent(alone)) << px;
        EXPECT_EQ(fonts.LineHeight(px), TTF_FontLineSkip(alone)) << px;
        for (char32_t code : {U'R', U'中', U'金', U'g'}) {
            int advance = 0;
            TTF_GlyphMetrics32(alone, code, nullptr, nullptr, nullptr, nullptr, &advance);
            EXPECT_EQ(fonts.Advance(code, px), advance) << px;
            int w = 0, h = 0, wAlone = 0, hAlone = 0;
            const auto shared = Pixels(fonts.Font(px), code, w, h);
            const auto own = Pixels(alone, code, wAlone, hAlone);
            EXPECT_EQ(w, wAlone) << px;
            EXPECT_EQ(h, hAlone) << px;
            EXPECT_TRUE(!shared.empty() && shared == own)
                << "glyph " << static_cast<uint32_t>(code) << " at " << px;
        }
        TTF_CloseFont(alone);
    }
}

}  // namespace rt
