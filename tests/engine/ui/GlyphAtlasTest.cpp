#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/gfx/NullBackend.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"

namespace rt {

namespace {

struct TexelRect {
    int x0, y0, x1, y1;  // x1, y1 past the last texel
};

TexelRect TexelsOf(const AtlasGlyph& g, int pageHeight) {
    return {static_cast<int>(g.uvTopLeft.x * GlyphAtlas::kPageWidth),
            static_cast<int>(g.uvTopLeft.y * pageHeight),
            static_cast<int>(g.uvBottomRight.x * GlyphAtlas::kPageWidth),
            static_cast<int>(g.uvBottomRight.y * pageHeight)};
}

// Apart by at least one blank texel, so filtering at one glyph's edge never reads another.
bool Apart(const TexelRect& a, const TexelRect& b) {
    return a.x1 + 1 <= b.x0 || b.x1 + 1 <= a.x0 || a.y1 + 1 <= b.y0 || b.y1 + 1 <= a.y0;
}

TEST(GlyphAtlas, GlyphsFillSmallPagesWithoutTouchingAndNoneIsDropped) {
    if (!FontLibrary::Shared().Available()) GTEST_SKIP() << "no CJK font installed";
    NullBackend backend;
    GlyphAtlas atlas(backend);
    // Enough glyphs of mixed sizes for several pages, and one taller than a page.
    std::vector<const AtlasGlyph*> glyphs;
    for (int size : {23, 93, 35})
        for (char32_t code = U'一'; code < U'一' + 60; ++code) glyphs.push_back(&atlas.Get(code, size));
    const AtlasGlyph& tall = atlas.Get(U'心', 300);
    ASSERT_GT(tall.height, GlyphAtlas::kPageHeight);
    EXPECT_EQ(&atlas.Get(U'一', 23), glyphs.front());  // kept, not rendered again
    EXPECT_EQ(atlas.RenderedGlyphCount(), 3 * 60 + 1);
    EXPECT_GT(atlas.PageCount(), 3u);
    EXPECT_TRUE(tall.visible);
    EXPECT_EQ(tall.uvTopLeft.y, 0);  // on its own page, which it nearly fills
    EXPECT_GT(tall.uvBottomRight.y, 0.5f);
    std::map<TextureId, std::vector<TexelRect>> pages;
    for (const AtlasGlyph* g : glyphs) {
        ASSERT_TRUE(g->visible);
        EXPECT_NE(g->texture, tall.texture);
        const TexelRect r = TexelsOf(*g, GlyphAtlas::kPageHeight);
        EXPECT_EQ(r.x1 - r.x0, g->width);  // texel-exact coordinates
        EXPECT_EQ(r.y1 - r.y0, g->height);
        EXPECT_LE(r.x1, GlyphAtlas::kPageWidth);
        EXPECT_LE(r.y1, GlyphAtlas::kPageHeight);
        pages[g->texture].push_back(r);
    }
    EXPECT_EQ(pages.size() + 1, atlas.PageCount());
    for (const auto& [texture, rects] : pages)
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_TRUE(Apart(rects[i], rects[j]))
                    << "page " << texture << ", glyphs " << i << " and " << j;
}

}  // namespace

}  // namespace rt
