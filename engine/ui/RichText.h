#pragma once

#include <string_view>
#include <vector>

#include "engine/util/Color.h"

namespace rt {

// One character of a label with the markup that applies to it.
struct RichChar {
    char32_t code = 0;
    Color color;           // valid when colored
    bool colored = false;  // else the label's colour
    float size = 0;        // 0: the label's font size
};

// Decodes UTF-8 (bad bytes become U+FFFD) and, when `rich`, applies the tags <color=#RRGGBB>,
// <color=#RRGGBBAA>, </color>, <size=N> and </size>, nested. Anything else that looks like a tag
// (unknown, malformed, or a closing tag with nothing open) is shown as the text it is; a tag
// left open applies to the end. "\n" is kept as a character: the line break.
void ParseRichText(std::string_view text, bool rich, std::vector<RichChar>& out);

}  // namespace rt
