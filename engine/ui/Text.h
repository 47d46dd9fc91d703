#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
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

    // The size the text needs, in canvas units; zero when no font is installed.
    float PreferredWidth();
    float PreferredHeight();
    // Sets the element's size to the text's now (fitToContent does it every frame).
    void ApplyFit();

    void LateUpdate() override;
    void Populate(UiMesh& mesh, const UiLayout& layout, Color color) override;

private:
    struct Line {
        size_t begin = 0, end = 0;
        float width = 0, height = 0, ascent = 0;
    };
    void Parse();
    // Lines measured in pixels for glyphs rendered at `scale` times their canvas size.
    void Measure(float scale);
    int PixelSizeOf(const RichChar& c, float scale) const;

    std::string parsedText_;
    bool parsedRich_ = false;
    bool parsed_ = false;
    std::vector<RichChar> chars_;
    std::vector<Line> lines_;
    float width_ = 0, height_ = 0;
};

}  // namespace rt
