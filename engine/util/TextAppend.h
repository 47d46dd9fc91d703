#pragma once

#include <charconv>
#include <string>

namespace rt {

// Appends a decimal without a temporary string, so texts rebuilt every frame in a kept buffer
// allocate nothing once the buffer has grown.
inline void AppendInt(std::string& out, long long value) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// Latin letters to capitals in place; other bytes (UTF-8 included) stay as they are.
inline void ToUpperAscii(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

}  // namespace rt
