#include "engine/gfx/SdlBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/util/Log.h"

namespace rt {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>((v <= 0 ? 0 : v >= 1 ? 1 : v) * 255.f + 0.5f); }

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError("gfx: SDL video is not available: ", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          o.width, o.height, flags);
    if (!window) {
        LogError("gfx: cannot open a window: ", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Uint32 accel =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, accel);
    if (!renderer) {
        LogInfo("gfx: no accelerated renderer (", SDL_GetError(), "), drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        LogError("gfx: cannot create a renderer: ", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlBackend>(new SdlBackend(window, renderer, o.fullscreen));
}

SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer, bool fullscreen)
    : window_(window), renderer_(renderer), fullscreen_(fullscreen) {
    scratch_.reserve(16384);
    textures_.reserve(32);  // so a texture made in a steady frame (a new glyph page) grows nothing
}

SdlBackend::~SdlBackend() {
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t SdlBackend::WindowId() const { return SDL_GetWindowID(window_); }

const char* SdlBackend::RendererName() const {
    static SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

void SdlBackend::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning("gfx: cannot change full screen: ", SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

Vec2 SdlBackend::ScreenSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

SDL_Texture* SdlBackend::Find(TextureId id) const {
    return id == 0 || id > textures_.size() ? nullptr : textures_[id - 1];
}

TextureId SdlBackend::Store(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < textures_.size(); ++i)
        if (!textures_[i]) {
            textures_[i] = texture;
            return static_cast<TextureId>(i + 1);
        }
    textures_.push_back(texture);
    return static_cast<TextureId>(textures_.size());
}

TextureId SdlBackend::CreateTexture(int width, int height, const uint8_t* rgba) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        LogWarning("gfx: cannot create a ", width, "x", height, " texture: ", SDL_GetError());
        return 0;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (rgba) SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    return Store(t);
}

void SdlBackend::UpdateTexture(TextureId id, int x, int y, int w, int h, const uint8_t* rgba, int pitch) {
    SDL_Texture* t = Find(id);
    if (!t || !rgba) return;
    const SDL_Rect rect{x, y, w, h};
    SDL_UpdateTexture(t, &rect, rgba, pitch);
}

void SdlBackend::DestroyTexture(TextureId id) {
    if (SDL_Texture* t = Find(id)) {
        SDL_DestroyTexture(t);
        textures_[id - 1] = nullptr;
    }
}

TextureId SdlBackend::CreateRenderTarget(int width, int height) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        LogWarning("gfx: cannot create a render target: ", SDL_GetError());
        return 0;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return Store(t);
}

void SdlBackend::SetRenderTarget(TextureId target) { SDL_SetRenderTarget(renderer_, Find(target)); }

void SdlBackend::Clear(Color c) {
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(renderer_);
}

void SdlBackend::BeginFrame(Color clear) {
    drawCallsThisFrame = 0;
    trianglesThisFrame = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    Clear(clear);
}

void SdlBackend::DrawTriangles(const ScreenVertex* vertices, int vertexCount, const int* indices,
                               int indexCount, TextureId texture) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    scratch_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const ScreenVertex& v = vertices[i];
        scratch_[i] = {{v.position.x, v.position.y},
                       {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                       {v.uv.x, v.uv.y}};
    }
    if (SDL_Texture* t = Find(texture)) {
        if (Draw(t, indices, indexCount)) Count(indexCount);
        return;
    }
    // A software rasteriser fills opaque pixels much faster unblended, and blending a fully
    // opaque colour gives the same pixel; so runs of opaque triangles are drawn unblended, in
    // their order.
    auto opaque = [&](int first) {
        return scratch_[indices[first]].color.a == 255 && scratch_[indices[first + 1]].color.a == 255 &&
               scratch_[indices[first + 2]].color.a == 255;
    };
    int runStart = 0;
    bool runOpaque = opaque(0), drawn = true;
    for (int i = 3; i <= indexCount; i += 3) {
        bool next = i < indexCount && opaque(i);
        if (i < indexCount && next == runOpaque) continue;
        SDL_SetRenderDrawBlendMode(renderer_, runOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        drawn = Draw(nullptr, indices + runStart, i - runStart) && drawn;
        runStart = i;
        runOpaque = next;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (drawn) Count(indexCount);
}

bool SdlBackend::Draw(SDL_Texture* texture, const int* indices, int indexCount) {
    if (SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()), indices,
                           indexCount) == 0)
        return true;
    LogWarning("gfx: drawing failed: ", SDL_GetError());
    return false;
}

void SdlBackend::Count(int indexCount) {
    ++drawCallsThisFrame;
    trianglesThisFrame += indexCount / 3;
}

// SDL's GL renderer makes this a scissor, which leaves every pixel inside drawn as without it.
void SdlBackend::SetClip(const ScreenRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

bool SdlBackend::ReadPixels(Image& out) {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    out.rgba.resize(rowBytes * static_cast<size_t>(h));
    // SDL reads through a buffer of its own as big as the rectangle asked for: read a band of
    // rows at a time, so a capture does not hold a second copy of the whole screen.
    constexpr int kBandRows = 64;
    for (int y = 0; y < h; y += kBandRows) {
        const SDL_Rect band{0, y, w, std::min(kBandRows, h - y)};
        if (SDL_RenderReadPixels(renderer_, &band, SDL_PIXELFORMAT_RGBA32,
                                 &out.rgba[rowBytes * static_cast<size_t>(y)], w * 4) != 0) {
            LogWarning("gfx: cannot read pixels: ", SDL_GetError());
            return false;
        }
    }
    return true;
}

void SdlBackend::Present() { SDL_RenderPresent(renderer_); }

}  // namespace rt
