#pragma once

#include <SDL_pixels.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/GrowBuffer.h"
#include "engine/gfx/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

// The desktop window: an SDL2 window with an accelerated, vsynced renderer (software when
// there is no accelerated one, as under Xvfb). Events are pumped elsewhere; this only draws.
class SdlBackend final : public RenderBackend {
public:
    struct Options {
        std::string title = "Railtop";
        int width = 1280, height = 720;
        bool vsync = true;
        bool fullscreen = false;
        bool hidden = false;
    };

    // Null (and a log line) when SDL cannot open a window.
    static std::unique_ptr<SdlBackend> Create(const Options& options);
    static std::unique_ptr<SdlBackend> Create() { return Create(Options{}); }
    ~SdlBackend() override;

    SDL_Window* Window() const { return window_; }
    uint32_t WindowId() const;
    const char* RendererName() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool IsFullscreen() const { return fullscreen_; }

    Vec2 ScreenSize() const override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    void UpdateTexture(TextureId id, int x, int y, int w, int h, const uint8_t* rgba, int pitch) override;
    void DestroyTexture(TextureId id) override;
    TextureId CreateRenderTarget(int width, int height) override;
    void SetRenderTarget(TextureId target) override;
    void Clear(Color color) override;

    void BeginFrame(Color clear) override;
    void DrawTriangles(const ScreenVertex* vertices, int vertexCount, const int* indices, int indexCount,
                       TextureId texture) override;
    void SetClip(const ScreenRect* clip) override;
    bool ReadPixels(Image& out) override;
    void Present() override;

private:
    // One SDL call over the batch's vertices with their colours in colors_; a batch may take several.
    bool Draw(const ScreenVertex* vertices, int vertexCount, SDL_Texture* texture, const int* indices,
              int indexCount);
    // Puts in shown_ the batch's whole triangles that can reach a pixel the target and clip let through.
    void KeepShown(const ScreenVertex* vertices, const int* indices, int indexCount);
    void Count(int indexCount);  // a batch drawn whole
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer, bool fullscreen);
    SDL_Texture* Find(TextureId id) const;
    ScreenRect TargetSize() const;  // of the current target, in pixels
    TextureId Store(SDL_Texture* texture);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool fullscreen_ = false;
    std::vector<SDL_Texture*> textures_;  // index = id - 1; null slots are free
    GrowBuffer<SDL_Color> colors_;        // per vertex of the batch being drawn
    GrowBuffer<int> shown_;               // its triangles that can touch a pixel
    ScreenRect target_;                   // the current target's size
    std::optional<ScreenRect> clip_;
    // SDL's software renderer pairs triangles into rectangles of its own and fills by its own
    // rules, so it is given every triangle.
    bool leaveOutUnseen_ = false;
};

}  // namespace rt
