/*
 * Turns UTF-8 text into a list of characters, each with the colour and size set by the tags around
 * it. Decoding comes first, so tags are matched on whole codepoints; for rich text a second pass
 * drops recognised tags and stamps the rest from two stacks of open colours and sizes. Malformed
 * input is not an error: bad bytes become a replacement character and unknown tags stay as text.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstdint>

namespace rt {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void DecodeUtf8(std::string_view s, std::vector<RichChar>& out) {
    auto push = [&out](char32_t code) {
        RichChar c;
        c.code = code;
        out.push_back(c);
    };
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {  // a stray or cut-off sequence
            push(kReplacement);
            ++i;
            continue;
        }
        // The lead byte gives 5, 4 or 3 bits when 1, 2 or 3 bytes follow, and each of those adds
        // 6. E4 B8 AD gives 4, then 0x138, then 0x4E2D.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only one byte is skipped, so a valid character starting right after a bad lead byte is
        // still found.
        if (!ok || cp > 0x10FFFF) {
            push(kReplacement);
            ++i;
            continue;
        }
        push(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

bool ParseHexColor(const std::u32string_view v, Color& out) {
    // A '#' with six digits, or eight with alpha; eight fill the 32-bit value exactly.
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    uint32_t value = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        int d = HexDigit(v[i]);
        if (d < 0) return false;
        value = (value << 4) | static_cast<uint32_t>(d);
    }
    out = v.size() == 7 ? Color::Hex(value) : Color::HexA(value);
    return true;
}

bool ParseSize(const std::u32string_view v, float& out) {
    if (v.empty() || v.size() > 8) return false;
    char buf[9] = {};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!((v[i] >= '0' && v[i] <= '9') || v[i] == '.')) return false;
        buf[i] = static_cast<char>(v[i]);
    }
    auto [end, ec] = std::from_chars(buf, buf + v.size(), out);
    // The whole text has to be used up: 1.2.3 stops at the second point and is refused, as are 0
    // and 1001.
    return ec == std::errc{} && end == buf + v.size() && out > 0 && out <= 1000;
}

}  // namespace

void ParseRichText(std::string_view text, bool rich, std::vector<RichChar>& out) {
    // Decoded straight into `out`, then tags are squeezed out in place: a label that changes
    // every frame (a score) parses without scratch buffers.
    out.clear();
    DecodeUtf8(text, out);
    if (!rich) return;
    std::vector<Color> colors;  // empty until a tag opens
    std::vector<float> sizes;
    constexpr size_t kLongestTag = 24;
    char32_t tagBuffer[kLongestTag];
    size_t kept = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].code == '<') {
            // The search gives up past kLongestTag, so a tag's text is at most 23 characters and
            // fits tagBuffer; a '<' with no '>' in reach is plain text.
            size_t close = i + 1;
            while (close < out.size() && close - i <= kLongestTag && out[close].code != '>') ++close;
            if (close < out.size() && close - i <= kLongestTag && out[close].code == '>') {
                size_t length = close - i - 1;
                for (size_t k = 0; k < length; ++k) tagBuffer[k] = out[i + 1 + k].code;
                std::u32string_view tag(tagBuffer, length);
                Color color;
                float size = 0;
                bool taken = true;
                // Colours and sizes nest separately, and closing one brings back the value around
                // it: after a size 20 inside a size 30, text is 30 again. A closing tag with
                // nothing open is kept as text.
                if (tag.starts_with(U"color=") && ParseHexColor(tag.substr(6), color)) colors.push_back(color);
                else if (tag.starts_with(U"size=") && ParseSize(tag.substr(5), size)) sizes.push_back(size);
                else if (tag == U"/color" && !colors.empty()) colors.pop_back();
                else if (tag == U"/size" && !sizes.empty()) sizes.pop_back();
                else taken = false;
                if (taken) {
                    i = close;
                    continue;
                }
            }
        }
        RichChar rc;
        rc.code = out[i].code;
        if (!colors.empty()) {
            rc.color = colors.back();
            rc.colored = true;
        }
        if (!sizes.empty()) rc.size = sizes.back();
        // kept never passes i, so a write cannot land on a character not yet read.
        out[kept++] = rc;
    }
    out.resize(kept);
}

}  // namespace rt
