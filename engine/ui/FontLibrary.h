#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace rt {

// The interface font, shared by the whole program: a CJK-capable TTF found through fontconfig
// ("WenQuanYi Micro Hei", else any font covering Chinese), opened once per pixel size. Without
// one, an error names the package to install and every text measures and draws as empty.
class FontLibrary final {
public:
    static FontLibrary& Shared();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Available();
    const std::string& Path() const { return path_; }

    // Pixel sizes are whole pixels from 1 to 512; null without a font.
    TTF_Font* Font(int pixelSize);
    float Advance(char32_t code, int pixelSize);
    float Ascent(int pixelSize);
    float LineHeight(int pixelSize);

    static int PixelSize(float size);

private:
    FontLibrary() = default;
    void Load();

    bool loaded_ = false;
    bool ttfStarted_ = false;
    std::string path_;
    int faceIndex_ = 0;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<uint64_t, float> advances_;
};

}  // namespace rt
