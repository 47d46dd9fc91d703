#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace rt {

void Text::Parse() {
    if (parsed_ && parsedRich_ == richText && parsedText_ == text) return;
    parsedText_ = text;
    parsedRich_ = richText;
    parsed_ = true;
    ParseRichText(text, richText, chars_);
}

int Text::PixelSizeOf(const RichChar& c, float scale) const {
    return FontLibrary::PixelSize((c.size > 0 ? c.size : fontSize) * scale);
}

void Text::Measure(float scale) {
    Parse();
    FontLibrary& fonts = FontLibrary::Shared();
    lines_.clear();
    width_ = height_ = 0;
    if (!fonts.Available()) return;
    int basePx = FontLibrary::PixelSize(fontSize * scale);
    Line line{0, 0, 0, fonts.LineHeight(basePx) * lineSpacing, fonts.Ascent(basePx)};
    bool sized = false;  // the line's height comes from its characters once it has some
    auto finish = [&](size_t end) {
        line.end = end;
        lines_.push_back(line);
        width_ = std::max(width_, line.width);
        height_ += line.height;
    };
    for (size_t i = 0; i < chars_.size(); ++i) {
        const RichChar& c = chars_[i];
        if (c.code == '\n') {
            finish(i);
            line = {i + 1, 0, 0, fonts.LineHeight(basePx) * lineSpacing, fonts.Ascent(basePx)};
            sized = false;
            continue;
        }
        int px = PixelSizeOf(c, scale);
        float h = fonts.LineHeight(px) * lineSpacing;
        float a = fonts.Ascent(px);
        line.height = sized ? std::max(line.height, h) : h;
        line.ascent = sized ? std::max(line.ascent, a) : a;
        sized = true;
        line.width += fonts.Advance(c.code, px);
    }
    finish(chars_.size());
    if (chars_.empty()) width_ = height_ = 0;
}

float Text::PreferredWidth() {
    Measure(1);
    return width_;
}

float Text::PreferredHeight() {
    Measure(1);
    return height_;
}

void Text::ApplyFit() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) {
        Measure(1);
        rt->sizeDelta = {width_, height_};
    }
}

void Text::LateUpdate() {
    if (fitToContent) ApplyFit();
}

void Text::Populate(UiMesh& mesh, const UiLayout& layout, Color color) {
    GlyphAtlas* atlas = mesh.Atlas();
    float scale = mesh.ScaleFactor();
    if (!atlas || scale <= 0) return;
    if (fitToContent) ApplyFit();
    Measure(scale);
    if (lines_.empty()) return;
    FontLibrary& fonts = FontLibrary::Shared();
    const float inv = 1 / scale;  // pixels of the rendered glyphs to canvas units
    const UiRect& r = layout.rect;
    float total = height_ * inv;
    float top = verticalAlignment == TextVerticalAlign::Top      ? r.Max().y
                : verticalAlignment == TextVerticalAlign::Middle ? r.Center().y + total * 0.5f
                                                                 : r.min.y + total;
    for (const Line& line : lines_) {
        float w = line.width * inv;
        float x = alignment == TextAlign::Left ? r.min.x : alignment == TextAlign::Center ? r.Center().x - w * 0.5f : r.Max().x - w;
        float baseline = top - line.ascent * inv;
        for (size_t i = line.begin; i < line.end; ++i) {
            const RichChar& c = chars_[i];
            int px = PixelSizeOf(c, scale);
            const AtlasGlyph& g = atlas->Get(c.code, px);
            if (g.visible) {
                Color tint = c.colored ? Color{c.color.r, c.color.g, c.color.b, c.color.a * color.a} : color;
                float glyphTop = baseline + g.ascent * inv;
                mesh.Quad(layout.toScreen, {x, glyphTop - g.height * inv}, {x + g.width * inv, glyphTop}, tint, g.texture,
                          g.uvTopLeft, g.uvBottomRight);
            }
            x += fonts.Advance(c.code, px) * inv;
        }
        top -= line.height * inv;
    }
}

}  // namespace rt
