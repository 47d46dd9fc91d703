/*
 * Turns a label's string into textured quads. The string is parsed to characters, which are
 * measured into lines at a pixel scale, given atlas glyphs and then placed in the element's
 * rectangle. Each step keeps its result with a counter or stamp that the next one compares, so new
 * text makes the later steps run again while an unchanged label skips them. Measuring is done in
 * rendered pixels, and Populate divides by the scale to get back to canvas units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <bit>

#include "engine/scene/GameObject.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace rt {

Text::Text() {
    chars_.reserve(kKeptChars);
    lines_.reserve(kKeptLines);
    // A quad per character takes four vertices and six indices: 64 and 96 for sixteen characters.
    KeepRoomFor(4 * kKeptChars, 6 * kKeptChars);
}

void Text::Parse() {
    // The parse_ test makes the first call count even for an empty plain label, since a
    // measurement with parse 0 means never measured.
    if (parse_ > 0 && parsedRich_ == richText && parsedText_ == text) return;
    parsedText_ = text;
    parsedRich_ = richText;
    ++parse_;
    thread_local std::vector<RichChar> parsed;  // reused: a label's own list is its only one
    ParseRichText(text, richText, parsed);
    chars_.resize(parsed.size());
    for (size_t i = 0; i < parsed.size(); ++i) {
        // Drops the old glyph too; the raised parse_ forces a new drawn measurement, whose stamp
        // makes FindGlyphs fill it in again.
        chars_[i] = Char{};
        chars_[i].rich = parsed[i];
    }
}

int Text::PixelSizeOf(const RichChar& c, float scale) const {
    return FontLibrary::PixelSize((c.size > 0 ? c.size : fontSize) * scale);
}

const Text::Measurement& Text::Measure(float scale, bool drawn) {
    Parse();
    Measurement& m = drawn ? drawn_ : atCanvas_;
    if (m.parse != parse_ || m.scale != scale || m.fontSize != fontSize || m.lineSpacing != lineSpacing) {
        // Fitting measures into this scratch list, so lines_ keeps matching drawn_.
        thread_local std::vector<Line> unkept;
        Remeasure(scale, m, drawn ? lines_ : unkept);
    }
    return m;
}

void Text::Remeasure(float scale, Measurement& m, std::vector<Line>& lines) {
    static uint64_t stamps = 0;
    m.parse = parse_;
    m.scale = scale;
    m.fontSize = fontSize;
    m.lineSpacing = lineSpacing;
    // The counter is shared by the labels and starts at 1, so a glyphsStamp_ of 0 matches no
    // finished measurement.
    m.stamp = ++stamps;
    lines.clear();
    m.width = m.height = 0;
    FontLibrary& fonts = FontLibrary::Shared();
    if (!fonts.Available()) return;
    int basePx = FontLibrary::PixelSize(fontSize * scale);
    Line line{0, 0, 0, fonts.LineHeight(basePx) * lineSpacing, fonts.Ascent(basePx)};
    bool sized = false;  // the line's height comes from its characters once it has some
    auto finish = [&](size_t end) {
        line.end = end;
        lines.push_back(line);
        m.width = std::max(m.width, line.width);
        m.height += line.height;
    };
    for (size_t i = 0; i < chars_.size(); ++i) {
        const RichChar& c = chars_[i].rich;
        if (c.code == '\n') {
            finish(i);
            // The break belongs to neither line: "ab\ncd" gives the ranges 0 to 2 and 3 to 5, ends
            // excluded. A blank line keeps the base font's height set here.
            line = {i + 1, 0, 0, fonts.LineHeight(basePx) * lineSpacing, fonts.Ascent(basePx)};
            sized = false;
            continue;
        }
        int px = PixelSizeOf(c, scale);
        float h = fonts.LineHeight(px) * lineSpacing;
        float a = fonts.Ascent(px);
        // The first character replaces the base height instead of competing with it, so a line
        // wholly in a smaller size is shorter.
        line.height = sized ? std::max(line.height, h) : h;
        line.ascent = sized ? std::max(line.ascent, a) : a;
        sized = true;
        line.width += fonts.Advance(c.code, px);
    }
    // The last line has no break to end it. After a trailing "\n" this adds a blank line that
    // counts in the height.
    finish(chars_.size());
    if (chars_.empty()) m.width = m.height = 0;
}

void Text::FindGlyphs(GlyphAtlas& atlas, float scale) {
    // Needs Measure(scale, true) first, with the same scale: the stamp stands for the text, sizes
    // and scale the glyphs depend on.
    if (glyphsAtlas_ == &atlas && glyphsStamp_ == drawn_.stamp) return;
    glyphsAtlas_ = &atlas;
    glyphsStamp_ = drawn_.stamp;
    FontLibrary& fonts = FontLibrary::Shared();
    for (Char& c : chars_) {
        if (c.rich.code == '\n') continue;  // ends a line, never drawn
        int px = PixelSizeOf(c.rich, scale);
        c.drawn = atlas.Get(c.rich.code, px);
        c.advance = fonts.Advance(c.rich.code, px);
    }
}

// At scale 1 a pixel is a canvas unit, so the result needs no conversion.
float Text::PreferredWidth() { return Measure(1, false).width; }

float Text::PreferredHeight() { return Measure(1, false).height; }

void Text::ApplyFit() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) {
        const Measurement& m = Measure(1, false);
        rt->sizeDelta = {m.width, m.height};
    }
}

void Text::LateUpdate() {
    if (fitToContent) ApplyFit();
}

bool Text::SourceUnchanged() {
    // Brings parse_ up to date, so comparing the counter stands in for comparing the text.
    Parse();
    const Drawn now{parse_,
                    std::bit_cast<uint32_t>(fontSize),
                    std::bit_cast<uint32_t>(lineSpacing),
                    alignment,
                    verticalAlignment,
                    fitToContent};
    const bool same = now == drawnFrom_;
    drawnFrom_ = now;
    return same;
}

void Text::Populate(UiMesh& mesh, const UiLayout& layout, Color color) {
    GlyphAtlas* atlas = mesh.Atlas();
    float scale = mesh.ScaleFactor();
    if (!atlas || scale <= 0) return;
    if (fitToContent) ApplyFit();
    const Measurement& m = Measure(scale, true);
    if (lines_.empty()) return;
    FindGlyphs(*atlas, scale);
    const float inv = 1 / scale;  // pixels of the rendered glyphs to canvas units
    const UiRect& r = layout.rect;
    float total = m.height * inv;
    // With a rectangle from 0 to 100 and a total of 40, the first line's top is at 100, 70 or 40.
    float top = verticalAlignment == TextVerticalAlign::Top      ? r.Max().y
                : verticalAlignment == TextVerticalAlign::Middle ? r.Center().y + total * 0.5f
                                                                 : r.min.y + total;
    for (const Line& line : lines_) {
        float w = line.width * inv;
        float x = alignment == TextAlign::Left     ? r.min.x
                  : alignment == TextAlign::Center ? r.Center().x - w * 0.5f
                                                   : r.Max().x - w;
        // Characters of different sizes share this baseline, set by the line's tallest ascent.
        float baseline = top - line.ascent * inv;
        for (size_t i = line.begin; i < line.end; ++i) {
            const RichChar& c = chars_[i].rich;
            const AtlasGlyph& g = chars_[i].drawn;
            if (g.visible) {
                // A colour tag replaces the label's colour but is still multiplied by its alpha,
                // so fading a label fades the tagged parts as well.
                Color tint = c.colored ? Color{c.color.r, c.color.g, c.color.b, c.color.a * color.a} : color;
                float glyphTop = baseline + g.ascent * inv;
                mesh.Quad({x, glyphTop - g.height * inv}, {x + g.width * inv, glyphTop}, tint, g.texture,
                          g.uvTopLeft, g.uvBottomRight);
            }
            // Characters without a visible glyph, such as spaces, still move the pen.
            x += chars_[i].advance * inv;
        }
        top -= line.height * inv;
    }
}

}  // namespace rt
