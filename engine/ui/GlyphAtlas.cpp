#include "engine/ui/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "engine/gfx/RenderBackend.h"
#include "engine/ui/FontLibrary.h"
#include "engine/util/Log.h"

namespace rt {

const AtlasGlyph& GlyphAtlas::Get(char32_t code, int pixelSize) {
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | code;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    return glyphs_.emplace(key, Render(code, pixelSize)).first->second;
}

GlyphAtlas::Page* GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w > kPageWidth || h > kPageHeight) return nullptr;
    Page* page = pages_.empty() ? nullptr : pages_.back().get();
    if (page && page->shelfX + w > kPageWidth) {  // next shelf
        page->shelfY += page->shelfHeight + 1;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    if (!page || page->shelfY + h > kPageHeight) {
        auto fresh = std::make_unique<Page>();
        // Blank texels keep the gaps between glyphs clear under linear filtering; calloc'd
        // zeros come from untouched pages, so the blank costs no memory while it is read.
        void* blank = std::calloc(static_cast<size_t>(kPageWidth) * kPageHeight, 4);
        fresh->texture = backend_.CreateTexture(kPageWidth, kPageHeight, static_cast<const uint8_t*>(blank));
        std::free(blank);
        page = fresh.get();
        pages_.push_back(std::move(fresh));
    }
    x = page->shelfX;
    y = page->shelfY;
    page->shelfX += w + 1;
    page->shelfHeight = std::max(page->shelfHeight, h);
    return page;
}

AtlasGlyph GlyphAtlas::Render(char32_t code, int pixelSize) {
    AtlasGlyph glyph;
    FontLibrary& fonts = FontLibrary::Shared();
    TTF_Font* font = fonts.Font(pixelSize);
    if (!font || code == ' ' || code == '\n' || code == '\t' || code == 0x3000) return glyph;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
    if (!raw) return glyph;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!surface) return glyph;
    int x = 0, y = 0;
    Page* page = Place(surface->w, surface->h, x, y);
    if (page) {
        backend_.UpdateTexture(page->texture, x, y, surface->w, surface->h,
                               static_cast<const uint8_t*>(surface->pixels), surface->pitch);
        const float invW = 1.f / kPageWidth, invH = 1.f / kPageHeight;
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
