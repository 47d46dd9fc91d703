// What one full screen of fill costs the renderer: the game's 1280x720 window, one frame
// covered `layers` times by full-screen quads in each way the game draws (opaque or blended,
// untextured or textured), as CPU of all threads per screen of fill above a cleared frame.
#include <SDL.h>

#include <cstdio>
#include <vector>

#include "bench/window/WindowFigures.h"

namespace {

// One way of drawing the quads. The alpha goes into the vertex colours, and the name becomes part
// of the JSON key.
struct Way {
    const char* name;
    SDL_BlendMode blend;
    bool textured;
    Uint8 alpha;
};

// CPU milliseconds a frame of `layers` full-screen quads costs, over `frames` frames.
double FrameCpuMs(SDL_Renderer* renderer, SDL_Texture* texture, const Way& way, int layers, int frames) {
    int w = 0, h = 0;
    // The quads are sized from the renderer's output in pixels, so they cover the whole target.
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    const SDL_Color c{90, 120, 160, way.alpha};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // With 0 layers both lists stay empty and the frame is only cleared, which gives main its
    // baseline.
    for (int l = 0; l < layers; ++l) {
        int base = static_cast<int>(vertices.size());
        vertices.insert(
            vertices.end(),
            {{{0, 0}, c, {0, 0}}, {{fw, 0}, c, {1, 0}}, {{fw, fh}, c, {1, 1}}, {{0, fh}, c, {0, 1}}});
        // Two triangles per quad, sharing the diagonal. The second layer starts at base 4 and adds
        // 4, 5, 6 and 4, 6, 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    SDL_Texture* t = way.textured ? texture : nullptr;
    // SDL takes the blend mode from the texture when there is one and from the renderer otherwise,
    // so both are set.
    SDL_SetRenderDrawBlendMode(renderer, way.blend);
    if (t) SDL_SetTextureBlendMode(t, way.blend);
    double start = 0;
    for (int frame = 0; frame < 30 + frames; ++frame) {
        // The first 30 frames are warm-up and stay out of the CPU figure.
        if (frame == 30) start = rt::bench::CpuSeconds();
        SDL_SetRenderDrawColor(renderer, 20, 30, 40, 255);
        SDL_RenderClear(renderer);
        if (layers > 0)
            SDL_RenderGeometry(renderer, t, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
    }
    return (rt::bench::CpuSeconds() - start) * 1e3 / frames;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 200;
    constexpr int kLayers = 4;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("fill", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    if (!renderer) return 1;
    // White texels with alpha 192 (0xC0) on a little-endian machine, so the blended textured way
    // really has something to mix.
    std::vector<Uint32> texels(64 * 64, 0xC0FFFFFF);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The pitch is in bytes: 64 texels of 4 bytes make 256 per row.
    SDL_UpdateTexture(texture, nullptr, texels.data(), 64 * 4);

    const Way ways[] = {{"opaque untextured", SDL_BLENDMODE_NONE, false, 255},
                        {"blended untextured", SDL_BLENDMODE_BLEND, false, 230},
                        {"opaque textured", SDL_BLENDMODE_NONE, true, 255},
                        {"blended textured", SDL_BLENDMODE_BLEND, true, 230}};
    // The cost of clearing and presenting alone. It is subtracted below so that only the fill
    // remains.
    const double cleared = FrameCpuMs(renderer, texture, ways[0], 0, frames);
    std::printf("{\"program\":\"fill cost\",\"cleared_frame_ms\":%.3f", cleared);
    for (const Way& way : ways) {
        // If a cleared frame costs 1.0 ms and one with four layers 3.0 ms, a screen of fill costs
        // (3.0 - 1.0) / 4 = 0.5 ms. Noise can push a very cheap way below zero.
        double perScreen = (FrameCpuMs(renderer, texture, way, kLayers, frames) - cleared) / kLayers;
        std::printf(",\"%s_ms_per_screen\":%.3f", way.name, perScreen);
    }
    std::printf("}\n");
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
