/*
 * Turns a codepoint and pixel size into a textured rectangle, rendering it on the first request
 * and answering from a map afterwards. A miss renders through the shared font, finds the highest
 * free spot on a page, uploads the pixels there and records their texture coordinates. A page's
 * free space is known only by the first free row of each column, so it is handed out downwards and
 * never returned.
 */
#include "engine/ui/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "engine/gfx/RenderBackend.h"
#include "engine/ui/FontLibrary.h"
#include "engine/util/Log.h"

namespace rt {

const AtlasGlyph& GlyphAtlas::Get(char32_t code, int pixelSize) {
    // Size in the upper 32 bits, codepoint in the lower: 'A' at 24 px is 0x1800000041.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | code;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Blank and failed results are kept too, so they are not tried again. References stay valid as
    // the map grows, since rehashing leaves its nodes in place.
    return glyphs_.emplace(key, Render(code, pixelSize)).first->second;
}

bool GlyphAtlas::FindRoom(const Page& page, int w, int h, int& x, int& y) {
    int best = page.height - h + 1;  // rows from here on leave the glyph no room
    for (int left = 0; left + w <= kPageWidth;) {
        const int end = std::min(left + w + 1, kPageWidth);  // with its blank column, if inside
        int top = 0, c = left;
        for (; c < end && page.freeRow[c] < best; ++c) top = std::max<int>(top, page.freeRow[c]);
        if (c < end) {  // no place over column c does better
            left = c + 1;
            continue;
        }
        // Only a strictly higher row gets here, so among equal rows the leftmost wins.
        best = top;
        x = left++;
    }
    y = best;
    // With no place found, best still has its starting value: for h = 20 on a 128-row page, 109 +
    // 20 = 129 fails.
    return best + h <= page.height;
}

GlyphAtlas::Page* GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w > kPageWidth) return nullptr;
    Page* page = nullptr;
    for (Page& p : pages_)
        if (FindRoom(p, w, h, x, y)) {
            page = &p;
            break;
        }
    if (!page) {
        // A glyph 150 rows tall gets a 256-row page.
        const int height = std::max(kPageHeight, static_cast<int>(std::bit_ceil(static_cast<unsigned>(h))));
        // Blank texels keep the gaps between glyphs clear under linear filtering; calloc'd
        // zeros come from untouched pages, so the blank costs no memory while it is read.
        void* blank = std::calloc(static_cast<size_t>(kPageWidth) * height, 4);
        const TextureId texture =
            backend_.CreateTexture(kPageWidth, height, static_cast<const uint8_t*>(blank));
        std::free(blank);
        if (!texture) return nullptr;
        page = &pages_.emplace_back();
        page->texture = texture;
        page->height = height;
        FindRoom(*page, w, h, x, y);
    }
    // The whole span drops to one row, so a gap above the glyph over shallower columns is given
    // up.
    const auto below = static_cast<uint16_t>(y + h + 1);
    std::fill(page->freeRow.begin() + x, page->freeRow.begin() + std::min(x + w + 1, kPageWidth), below);
    return page;
}

AtlasGlyph GlyphAtlas::Render(char32_t code, int pixelSize) {
    AtlasGlyph glyph;
    FontLibrary& fonts = FontLibrary::Shared();
    // Sets the shared face to pixelSize, so it has to come before rendering.
    TTF_Font* font = fonts.Font(pixelSize);
    if (!font || code == ' ' || code == '\n' || code == '\t' || code == 0x3000) return glyph;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
    if (!raw) return glyph;
    // Gives the upload four bytes a texel in R, G, B, A order, whatever layout the font renderer
    // used.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!surface) return glyph;
    int x = 0, y = 0;
    Page* page = Place(surface->w, surface->h, x, y);
    if (page) {
        backend_.UpdateTexture(page->texture, x, y, surface->w, surface->h,
                               static_cast<const uint8_t*>(surface->pixels), surface->pitch);
        const float invW = 1.f / kPageWidth, invH = 1.f / static_cast<float>(page->height);
        glyph.texture = page->texture;
        glyph.uvTopLeft = {static_cast<float>(x) * invW, static_cast<float>(y) * invH};
        glyph.uvBottomRight = {static_cast<float>(x + surface->w) * invW,
                               static_cast<float>(y + surface->h) * invH};
        glyph.width = static_cast<float>(surface->w);
        glyph.height = static_cast<float>(surface->h);
        glyph.ascent = fonts.Ascent(pixelSize);
        glyph.visible = true;
        ++rendered_;
    } else {
        LogWarning("ui: glyph ", static_cast<uint32_t>(code), " at ", pixelSize,
                   " px does not fit an atlas page");
    }
    SDL_FreeSurface(surface);
    return glyph;
}

}  // namespace rt
