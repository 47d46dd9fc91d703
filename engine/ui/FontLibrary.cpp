/*
 * Finds an installed font that covers Chinese, opens it through SDL_ttf and answers size and
 * advance queries for text layout. Load runs the fontconfig search and opens a single face; Font
 * then resizes that same face on demand, while metrics and advances are cached to avoid repeated
 * resizing and lookups. An empty path_ marks that no font is usable, and the queries then give
 * null or zeros instead of failing. The face and the caches are shared state with no locking here,
 * so calls must not overlap between threads.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "engine/util/Log.h"
#include "engine/util/SharedLibrary.h"

namespace rt {

namespace {

constexpr FcChar32 kProbe = 0x4E2D;  // 中: a font that has it can show the game's texts

// fontconfig is asked once, for the font's file, so it is opened for that search and let go
// again rather than linked: its pages are not kept for the whole run. These are the calls made.
struct FontConfig {
    // decltype takes the exact signatures from the fontconfig header without evaluating the names,
    // so the program needs no link to the library.
    decltype(&FcInitLoadConfigAndFonts) InitLoadConfigAndFonts = nullptr;
    decltype(&FcConfigDestroy) ConfigDestroy = nullptr;
    decltype(&FcFini) Fini = nullptr;
    decltype(&FcConfigSubstitute) ConfigSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) DefaultSubstitute = nullptr;
    decltype(&FcFontMatch) FontMatch = nullptr;
    decltype(&FcNameParse) NameParse = nullptr;
    decltype(&FcPatternCreate) PatternCreate = nullptr;
    decltype(&FcPatternDestroy) PatternDestroy = nullptr;
    decltype(&FcPatternGetString) PatternGetString = nullptr;
    decltype(&FcPatternGetInteger) PatternGetInteger = nullptr;
    decltype(&FcPatternGetCharSet) PatternGetCharSet = nullptr;
    decltype(&FcPatternAddCharSet) PatternAddCharSet = nullptr;
    decltype(&FcCharSetCreate) CharSetCreate = nullptr;
    decltype(&FcCharSetDestroy) CharSetDestroy = nullptr;
    decltype(&FcCharSetAddChar) CharSetAddChar = nullptr;
    decltype(&FcCharSetHasChar) CharSetHasChar = nullptr;

    // Stops at the first symbol that is missing. Unless this returns true, some pointers may still
    // be null and none should be called.
    bool Bind(SharedLibrary& library) {
        return library.Bind(InitLoadConfigAndFonts, "FcInitLoadConfigAndFonts") &&
               library.Bind(ConfigDestroy, "FcConfigDestroy") && library.Bind(Fini, "FcFini") &&
               library.Bind(ConfigSubstitute, "FcConfigSubstitute") &&
               library.Bind(DefaultSubstitute, "FcDefaultSubstitute") &&
               library.Bind(FontMatch, "FcFontMatch") && library.Bind(NameParse, "FcNameParse") &&
               library.Bind(PatternCreate, "FcPatternCreate") &&
               library.Bind(PatternDestroy, "FcPatternDestroy") &&
               library.Bind(PatternGetString, "FcPatternGetString") &&
               library.Bind(PatternGetInteger, "FcPatternGetInteger") &&
               library.Bind(PatternGetCharSet, "FcPatternGetCharSet") &&
               library.Bind(PatternAddCharSet, "FcPatternAddCharSet") &&
               library.Bind(CharSetCreate, "FcCharSetCreate") &&
               library.Bind(CharSetDestroy, "FcCharSetDestroy") &&
               library.Bind(CharSetAddChar, "FcCharSetAddChar") &&
               library.Bind(CharSetHasChar, "FcCharSetHasChar");
    }
};

// The file of the best match for `pattern` if that font really covers Chinese.
bool MatchCjk(const FontConfig& fc, FcConfig* config, FcPattern* pattern, std::string& path, int& index) {
    // Takes ownership of `pattern` and destroys it on every path. Both substitutions must come
    // before FontMatch, which otherwise gives incorrect results.
    fc.ConfigSubstitute(config, pattern, FcMatchPattern);
    fc.DefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.FontMatch(config, pattern, &result);
    bool ok = false;
    if (match) {
        FcChar8* file = nullptr;
        FcCharSet* chars = nullptr;
        int face = 0;
        // FontMatch returns the closest font even when it lacks the wanted characters, so the
        // character set is checked for the probe.
        if (fc.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            fc.PatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
            fc.CharSetHasChar(chars, kProbe)) {
            // The index picks a face within a collection file; a font that states none uses face
            // 0.
            if (fc.PatternGetInteger(match, FC_INDEX, 0, &face) != FcResultMatch) face = 0;
            // `file` points into `match`, so it is copied before the match is destroyed.
            path = reinterpret_cast<const char*>(file);
            index = face;
            ok = true;
        }
        fc.PatternDestroy(match);
    }
    fc.PatternDestroy(pattern);
    return ok;
}

// Tries the preferred family, then whatever is offered for simplified Chinese, then any font with
// the probe character. `path` and `index` are written only on success.
bool FindCjkFont(const FontConfig& fc, std::string& path, int& index) {
    FcConfig* config = fc.InitLoadConfigAndFonts();
    if (!config) return false;
    bool ok = MatchCjk(fc, config, fc.NameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei")),
                       path, index);
    if (!ok)
        ok = MatchCjk(fc, config, fc.NameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn")), path, index);
    if (!ok) {
        FcPattern* any = fc.PatternCreate();
        FcCharSet* chars = fc.CharSetCreate();
        fc.CharSetAddChar(chars, kProbe);
        fc.PatternAddCharSet(any, FC_CHARSET, chars);
        // The pattern holds its own reference to the set, so this one can be released.
        fc.CharSetDestroy(chars);
        ok = MatchCjk(fc, config, any, path, index);
    }
    fc.ConfigDestroy(config);
    return ok;
}

bool FindCjkFont(std::string& path, int& index) {
    SharedLibrary library("libfontconfig.so.1");
    FontConfig fc;
    if (!fc.Bind(library)) {
        // The error text is read before the library is closed.
        LogError("ui: cannot load fontconfig (", library.Error(), ")");
        library.Close();
        return false;
    }
    const bool found = FindCjkFont(fc, path, index);
    fc.Fini();  // what it keeps between searches would be lost with the library
    // Every pointer in `fc` is dead after this, so it must be the last step.
    library.Close();
    return found;
}

}  // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() { advances_.reserve(kKeptAdvances); }

FontLibrary::~FontLibrary() {
    // The face must be closed while SDL_ttf is still running, and TTF_Quit is called only if
    // TTF_Init succeeded.
    if (face_) TTF_CloseFont(face_);
    if (ttfStarted_) TTF_Quit();
}

// Each failure leaves path_ empty, which is what Available and Font test.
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
    // Only a starting size; Font changes it when another is asked for.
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
    // Rounds to the nearest whole pixel, halves upward for positive sizes: 17.5 becomes 18, while
    // 0.3 rounds to 0 and is raised to 1.
    return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPixelSize);
}

// Every size returns the same pointer, so a call for 32 px also changes a font obtained earlier
// for 24 px. Use the result before asking for another size.
TTF_Font* FontLibrary::Font(int pixelSize) {
    EnsureLoaded();
    if (path_.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (pixelSize != faceSize_) {
        if (TTF_SetFontSize(face_, pixelSize) != 0) {
            LogWarning("ui: cannot set the font to ", pixelSize, " px: ", TTF_GetError());
            // faceSize_ is not updated, so the next request for this size tries again.
            return nullptr;
        }
        faceSize_ = pixelSize;
    }
    return face_;
}

const FontLibrary::Metrics& FontLibrary::MetricsAt(int pixelSize) {
    // Clamped as in Font, so the slot and the face size agree; metrics_ needs kMaxPixelSize + 1
    // entries for the top index to be valid.
    Metrics& m = metrics_[static_cast<size_t>(std::clamp(pixelSize, 1, kMaxPixelSize))];
    if (!m.known) {
        TTF_Font* font = Font(pixelSize);
        if (!font) return m;  // zeros, asked again next time
        m = {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontLineSkip(font)), true};
    }
    return m;
}

float FontLibrary::Advance(char32_t code, int pixelSize) {
    // The size fills the upper 32 bits and the character the lower, so pairs cannot collide: 'A'
    // (0x41) at 2 px gives 0x200000041.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | code;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    TTF_Font* font = Font(pixelSize);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    float result = 0;
    if (font && code != '\n' && TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &advance) == 0)
        result = static_cast<float>(advance);
    // Zeros are stored too, so a newline or a character without metrics is looked up once per
    // size.
    advances_.emplace(key, result);
    return result;
}

float FontLibrary::Ascent(int pixelSize) { return MetricsAt(pixelSize).ascent; }

float FontLibrary::LineHeight(int pixelSize) { return MetricsAt(pixelSize).lineHeight; }

}  // namespace rt
