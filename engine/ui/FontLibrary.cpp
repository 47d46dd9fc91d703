#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "engine/util/Log.h"

namespace rt {

namespace {

constexpr FcChar32 kProbe = 0x4E2D;  // 中: a font that has it can show the game's texts

// The file of the best match for `pattern` if that font really covers Chinese.
bool MatchCjk(FcConfig* config, FcPattern* pattern, std::string& path, int& index) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    bool ok = false;
    if (match) {
        FcChar8* file = nullptr;
        FcCharSet* chars = nullptr;
        int face = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
            FcCharSetHasChar(chars, kProbe)) {
            if (FcPatternGetInteger(match, FC_INDEX, 0, &face) != FcResultMatch) face = 0;
            path = reinterpret_cast<const char*>(file);
            index = face;
            ok = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return ok;
}

bool FindCjkFont(std::string& path, int& index) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return false;
    bool ok =
        MatchCjk(config, FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei")), path, index);
    if (!ok) ok = MatchCjk(config, FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn")), path, index);
    if (!ok) {
        FcPattern* any = FcPatternCreate();
        FcCharSet* chars = FcCharSetCreate();
        FcCharSetAddChar(chars, kProbe);
        FcPatternAddCharSet(any, FC_CHARSET, chars);
        FcCharSetDestroy(chars);
        ok = MatchCjk(config, any, path, index);
    }
    FcConfigDestroy(config);
    return ok;
}

}  // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() { advances_.reserve(kKeptAdvances); }

FontLibrary::~FontLibrary() {
    if (face_) TTF_CloseFont(face_);
    if (ttfStarted_) TTF_Quit();
}

void FontLibrary::Load() {
    if (!FindCjkFont(path_, faceIndex_)) {
        path_.clear();
        LogError(
            "ui: no font with Chinese characters found through fontconfig; install the Debian package "
            "fonts-wqy-microhei. Texts will not be drawn.");
        return;
    }
    if (TTF_Init() != 0) {
        LogError("ui: SDL_ttf cannot start: ", TTF_GetError(), ". Texts will not be drawn.");
        path_.clear();
        return;
    }
    ttfStarted_ = true;
    faceSize_ = 32;
    face_ = TTF_OpenFontIndex(path_.c_str(), faceSize_, faceIndex_);
    if (!face_) {
        LogError("ui: cannot open the font ", path_, ": ", TTF_GetError(), ". Texts will not be drawn.");
        path_.clear();
    }
}

bool FontLibrary::Available() {
    EnsureLoaded();
    return !path_.empty();
}

int FontLibrary::PixelSize(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPixelSize);
}

TTF_Font* FontLibrary::Font(int pixelSize) {
    EnsureLoaded();
    if (path_.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (pixelSize != faceSize_) {
        if (TTF_SetFontSize(face_, pixelSize) != 0) {
            LogWarning("ui: cannot set the font to ", pixelSize, " px: ", TTF_GetError());
            return nullptr;
        }
        faceSize_ = pixelSize;
    }
    return face_;
}

const FontLibrary::Metrics& FontLibrary::MetricsAt(int pixelSize) {
    Metrics& m = metrics_[static_cast<size_t>(std::clamp(pixelSize, 1, kMaxPixelSize))];
    if (!m.known) {
        TTF_Font* font = Font(pixelSize);
        if (!font) return m;  // zeros, asked again next time
        m = {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontLineSkip(font)), true};
    }
    return m;
}

float FontLibrary::Advance(char32_t code, int pixelSize) {
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | code;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    TTF_Font* font = Font(pixelSize);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    float result = 0;
    if (font && code != '\n' && TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &advance) == 0)
        result = static_cast<float>(advance);
    advances_.emplace(key, result);
    return result;
}

float FontLibrary::Ascent(int pixelSize) { return MetricsAt(pixelSize).ascent; }

float FontLibrary::LineHeight(int pixelSize) { return MetricsAt(pixelSize).lineHeight; }

}  // namespace rt
