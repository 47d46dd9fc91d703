#pragma once

#include <array>
#include <cstdint>
#include <memory_resource>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/ui/KeptRoom.h"

typedef struct _TTF_Font TTF_Font;

namespace rt {

// The interface font, shared by the whole program: a CJK-capable TTF found through fontconfig
// ("WenQuanYi Micro Hei", else any font covering Chinese), opened once and set to each pixel
// size as it is asked for: a face per size would hold its own copy of the font's tables. Without
// one, an error names the package to install and every text measures and draws as empty.
// The font is found on first use; that first use may be on another thread, ahead of the
// interface (then the interface's first call waits for it), after which one thread uses it.
class FontLibrary final {
public:
    static FontLibrary& Shared();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Available();
    const std::string& Path() const { return path_; }
    int FaceIndex() const { return faceIndex_; }  // within the file at Path()

    // Pixel sizes are whole pixels from 1 to 512; null without a font. The font is the one
    // face, set to `pixelSize` until the next call asks for another size.
    TTF_Font* Font(int pixelSize);
    float Advance(char32_t code, int pixelSize);
    float Ascent(int pixelSize);
    float LineHeight(int pixelSize);

    static int PixelSize(float size);

private:
    static constexpr int kMaxPixelSize = 512;
    // Advances are found once per (codepoint, size) and never dropped; their nodes come from
    // one kept block, so a label meeting a new size in a steady frame allocates nothing.
    static constexpr size_t kKeptAdvances = 2048;

    FontLibrary();
    void EnsureLoaded() {
        std::call_once(loaded_, [this] { Load(); });
    }
    void Load();
    struct Metrics {
        float ascent = 0, lineHeight = 0;
        bool known = false;
    };
    const Metrics& MetricsAt(int pixelSize);

    std::once_flag loaded_;
    bool ttfStarted_ = false;
    std::string path_;
    int faceIndex_ = 0;
    TTF_Font* face_ = nullptr;
    int faceSize_ = 0;                                  // the pixel size face_ is set to
    std::array<Metrics, kMaxPixelSize + 1> metrics_{};  // by pixel size
    KeptBlock advanceRoom_{kKeptAdvances * 48};
    std::pmr::monotonic_buffer_resource advanceNodes_{advanceRoom_.Data(), advanceRoom_.Size()};
    std::pmr::unordered_map<uint64_t, float> advances_{&advanceNodes_};
};

}  // namespace rt
