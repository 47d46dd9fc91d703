#include "engine/gfx/SdlBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/util/Log.h"

namespace rt {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>((v <= 0 ? 0 : v >= 1 ? 1 : v) * 255.f + 0.5f); }

// Renderers snap corners to a sixteenth of a pixel or finer, moving each by half that at most.
constexpr float kSnapSlack = 1.f / 16;

// Whether a pixel centre k + 0.5, low <= k < high, lies within [lo, hi] widened by the slack;
// a bound that is not a number is taken as the edge on its side.
bool ReachesACentre(float lo, float hi, int low, int high) {
    lo -= kSnapSlack;
    hi += kSnapSlack;
    if (lo >= static_cast<float>(high) || hi <= static_cast<float>(low)) return false;
    const float from = lo > static_cast<float>(low) ? lo : static_cast<float>(low);
    const float to = hi < static_cast<float>(high) ? hi : static_cast<float>(high);
    // A centre k + 0.5 lies in [from, to] when a whole number k + 1 lies in [from + 0.5, to + 0.5].
    const float first = from + 0.5f, last = to + 0.5f;
    const int whole = static_cast<int>(first);
    return whole + (static_cast<float>(whole) < first) <= static_cast<int>(last);
}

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
    SDL_RendererInfo info;
    leaveOutUnseen_ = SDL_GetRendererInfo(renderer_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
    target_ = TargetSize();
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

void SdlBackend::SetRenderTarget(TextureId target) {
    SDL_SetRenderTarget(renderer_, Find(target));
    target_ = TargetSize();
}

ScreenRect SdlBackend::TargetSize() const {
    ScreenRect size;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &size.w, &size.h);
    else
        SDL_GetRendererOutputSize(renderer_, &size.w, &size.h);
    return size;
}

void SdlBackend::Clear(Color c) {
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(renderer_);
}

void SdlBackend::BeginFrame(Color clear) {
    drawCallsThisFrame = 0;
    trianglesThisFrame = 0;
    SetRenderTarget(0);
    Clear(clear);
}

void SdlBackend::DrawTriangles(const ScreenVertex* vertices, int vertexCount, const int* indices,
                               int indexCount, TextureId texture) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    colors_.clear();
    SDL_Color* colors = colors_.Append(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Color& c = vertices[i].color;
        colors[i] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    }
    KeepShown(vertices, indices, indexCount);
    const int* shown = shown_.data();
    const int shownCount = static_cast<int>(shown_.size());
    if (SDL_Texture* t = Find(texture)) {
        if (Draw(vertices, vertexCount, t, shown, shownCount)) Count(indexCount);
        return;
    }
    // A software rasteriser fills opaque pixels much faster unblended, and blending a fully
    // opaque colour gives the same pixel; so runs of opaque triangles are drawn unblended, in
    // their order.
    auto opaque = [&](int first) {
        return colors_[shown[first]].a == 255 && colors_[shown[first + 1]].a == 255 &&
               colors_[shown[first + 2]].a == 255;
    };
    int runStart = 0;
    bool runOpaque = shownCount > 0 && opaque(0), drawn = true;
    for (int i = 3; i <= shownCount; i += 3) {
        bool next = i < shownCount && opaque(i);
        if (i < shownCount && next == runOpaque) continue;
        SDL_SetRenderDrawBlendMode(renderer_, runOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        drawn = Draw(vertices, vertexCount, nullptr, shown + runStart, i - runStart) && drawn;
        runStart = i;
        runOpaque = next;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (drawn) Count(indexCount);
}

// GL and the other hardware renderers fill a pixel only where its centre lies inside the
// triangle, after snapping the corners to at least a sixteenth of a pixel. A triangle whose box,
// widened by that much, holds no centre of a pixel the target and clip let through changes no
// pixel: most of the world's geometry beyond the screen's sides, and slivers between centres.
// Leaving it out spares SDL and the driver its vertices and its binning.
void SdlBackend::KeepShown(const ScreenVertex* vertices, const int* indices, int indexCount) {
    const int whole = indexCount - indexCount % 3;
    shown_.clear();
    int* out = shown_.Append(static_cast<size_t>(whole));
    if (!leaveOutUnseen_) {
        std::copy(indices, indices + whole, out);
        return;
    }
    ScreenRect area = target_;
    if (clip_ && clip_->w > 0 && clip_->h > 0) {
        const int right = std::min(area.w, clip_->x + clip_->w),
                  bottom = std::min(area.h, clip_->y + clip_->h);
        area.x = std::max(0, clip_->x);
        area.y = std::max(0, clip_->y);
        area.w = right - area.x;
        area.h = bottom - area.y;
    }
    int kept = 0;
    for (int i = 0; i < whole; i += 3) {
        const Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                   c = vertices[indices[i + 2]].position;
        if (!ReachesACentre(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), area.x, area.x + area.w) ||
            !ReachesACentre(std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}), area.y, area.y + area.h))
            continue;
        out[kept] = indices[i];
        out[kept + 1] = indices[i + 1];
        out[kept + 2] = indices[i + 2];
        kept += 3;
    }
    shown_.Drop(static_cast<size_t>(whole - kept));
}

bool SdlBackend::Draw(const ScreenVertex* vertices, int vertexCount, SDL_Texture* texture, const int* indices,
                      int indexCount) {
    if (indexCount == 0) return true;
    constexpr int kStride = sizeof(ScreenVertex);
    if (SDL_RenderGeometryRaw(renderer_, texture, &vertices->position.x, kStride, colors_.data(),
                              sizeof(SDL_Color), &vertices->uv.x, kStride, vertexCount, indices, indexCount,
                              sizeof(int)) == 0)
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
    clip_ = clip ? std::optional<ScreenRect>(*clip) : std::nullopt;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

bool SdlBackend::ReadPixels(Image& out) {
    const ScreenRect size = TargetSize();
    const int w = size.w, h = size.h;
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
