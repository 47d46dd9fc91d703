#pragma once

#include <array>
#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/ui/KeptRoom.h"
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

// Renders each (codepoint, pixel size) once into atlas pages and keeps it, so a steady frame
// renders no text and allocates nothing. Each new glyph goes straight to its page's texture, so
// no page is kept on the CPU side. Pages are small (the driver keeps every texel of one, used or
// not) and packed tightly: an endless run's glyphs fit the first page; a screen that meets more
// adds pages. Page sizes are powers of two, so a glyph's texture coordinates are exact.
class GlyphAtlas final {
public:
    // A glyph taller than a page gets a page of its own, tall enough for it.
    static constexpr int kPageWidth = 1024, kPageHeight = 128;

    explicit GlyphAtlas(RenderBackend& backend) : backend_(backend) {
        glyphs_.reserve(kKeptGlyphs);
        pages_.reserve(kKeptPages);
    }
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
        int height = 0;
        // The first free row of each column. A glyph goes where it sits highest, leftmost, and
        // takes a blank column and row beyond it, so filtering never blends two glyphs.
        std::array<uint16_t, kPageWidth> freeRow{};
    };
    AtlasGlyph Render(char32_t code, int pixelSize);
    // The first page with room for a w x h glyph (a new one when none has), with the glyph's
    // place on it taken; null when no page can hold it.
    Page* Place(int w, int h, int& x, int& y);
    static bool FindRoom(const Page& page, int w, int h, int& x, int& y);

    // Glyphs are never dropped; their nodes come from one kept block, so a glyph first met in a
    // steady frame is rendered without a heap allocation of its own.
    static constexpr size_t kKeptGlyphs = 2048;
    // Pages are kept in place, with room for more than a long session makes, so a page added
    // in a steady frame allocates only its texture.
    static constexpr size_t kKeptPages = 16;

    RenderBackend& backend_;
    KeptBlock nodeRoom_{kKeptGlyphs * 72};
    std::pmr::monotonic_buffer_resource glyphNodes_{nodeRoom_.Data(), nodeRoom_.Size()};
    std::pmr::unordered_map<uint64_t, AtlasGlyph> glyphs_{&glyphNodes_};
    std::vector<Page> pages_;
    int rendered_ = 0;
};

}  // namespace rt
