#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/util/Vec.h"

namespace rt {

class RenderBackend;

// A glyph as drawn: its box (the font's full line height, baseline at `ascent` from the top)
// in pixels and where it sits in an atlas texture.
struct AtlasGlyph {
    TextureId texture = 0;
    Vec2 uvTopLeft, uvBottomRight;
    float width = 0, height = 0, ascent = 0;
    bool visible = false;  // whitespace and missing glyphs draw nothing
};

// Renders each (codepoint, pixel size) once into 1024 x 512 atlas pages and keeps it, so a
// steady frame renders no text and allocates nothing. Each new glyph goes straight to its page's
// texture, so no page is kept on the CPU side. One page holds the glyphs of any one screen with
// room to spare (about 350 rows at most); a long session that meets more glyphs adds pages.
class GlyphAtlas final {
public:
    static constexpr int kPageWidth = 1024, kPageHeight = 512;

    explicit GlyphAtlas(RenderBackend& backend) : backend_(backend) { glyphs_.reserve(kKeptGlyphs); }
    // Textures are left to the backend, which frees them with itself; it may already be gone.
    ~GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const AtlasGlyph& Get(char32_t code, int pixelSize);

    int RenderedGlyphCount() const { return rendered_; }
    size_t PageCount() const { return pages_.size(); }

private:
    struct Page {
        TextureId texture = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    AtlasGlyph Render(char32_t code, int pixelSize);
    Page* Place(int w, int h, int& x, int& y);

    // Glyphs are never dropped; their nodes come from one kept block, so a glyph first met in a
    // steady frame is rendered without a heap allocation of its own.
    static constexpr size_t kKeptGlyphs = 2048;

    RenderBackend& backend_;
    std::pmr::monotonic_buffer_resource glyphNodes_{kKeptGlyphs * 72};
    std::pmr::unordered_map<uint64_t, AtlasGlyph> glyphs_{&glyphNodes_};
    std::vector<std::unique_ptr<Page>> pages_;
    int rendered_ = 0;
};

}  // namespace rt
