#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeptRoom.h"
#include "engine/ui/RichText.h"

namespace rt {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// A text label drawn with the interface font inside the element's rectangle. Lines break at
// "\n" only. Rich-text tags colour and size parts of it (see ParseRichText). Sizes are canvas
// units; glyphs are rendered at the canvas's pixel scale and cached.
class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 32;
    bool richText = true;
    TextAlign alignment = TextAlign::Left;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
    float lineSpacing = 1;
    // The element's size follows the text's (for elements anchored at a point).
    bool fitToContent = false;

    Text();

    // The size the text needs, in canvas units; zero when no font is installed.
    float PreferredWidth();
    float PreferredHeight();
    // Sets the element's size to the text's now (fitToContent does it every frame).
    void ApplyFit();

    void LateUpdate() override;
    void Populate(UiMesh& mesh, const UiLayout& layout, Color color) override;

protected:
    bool SourceUnchanged() override;

private:
    struct Line {
        size_t begin = 0, end = 0;
        float width = 0, height = 0, ascent = 0;
    };
    // What lines were measured from: remeasured only when the text, its sizes or the scale change.
    struct Measurement {
        uint64_t parse = 0;  // parse_ when measured; 0: never
        float scale = 0, fontSize = 0, lineSpacing = 0;
        float width = 0, height = 0;
        uint64_t stamp = 0;  // unique each time it is remade
    };
    // A character with the glyph and advance it is drawn with, found again with the drawn
    // measurement.
    struct Char {
        RichChar rich;
        AtlasGlyph drawn;
        float advance = 0;
    };
    // Room a label keeps from the start, so one first drawn (or first shown with a longer
    // text) in a steady frame allocates nothing.
    static constexpr size_t kKeptChars = 16, kKeptLines = 2;

    void Parse();
    // Pixels for glyphs rendered at `scale` times their canvas size. The drawn measurement also
    // keeps its lines in lines_; the canvas-unit one (for fitting) only its size.
    const Measurement& Measure(float scale, bool drawn);
    void Remeasure(float scale, Measurement& m, std::vector<Line>& lines);
    void FindGlyphs(GlyphAtlas& atlas, float scale);
    int PixelSizeOf(const RichChar& c, float scale) const;

    std::string parsedText_;
    bool parsedRich_ = false;
    uint64_t parse_ = 0;  // counts parses
    KeptVector<Char> chars_;
    // Kept apart, so a label fitted and drawn every frame remeasures neither.
    Measurement atCanvas_, drawn_;
    std::vector<Line> lines_;  // of drawn_
    // The fields the kept triangles were made from, sizes bit for bit.
    struct Drawn {
        uint64_t parse = 0;
        uint32_t fontSize = 0, lineSpacing = 0;
        TextAlign alignment = TextAlign::Left;
        TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
        bool fitToContent = false;
        bool operator==(const Drawn&) const = default;
    };
    Drawn drawnFrom_;
    const GlyphAtlas* glyphsAtlas_ = nullptr;
    uint64_t glyphsStamp_ = 0;  // the drawn measurement chars_' glyphs were found for
};

}  // namespace rt
