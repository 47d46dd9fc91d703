#pragma once

#include <string>
#include <string_view>

namespace rt {

// An object's tag. Tags are the program's own words, written where they are set, so each object
// keeps a pointer to the text rather than a copy.
class Tag {
public:
    template <size_t N>
    constexpr Tag(const char (&text)[N]) : text_(text) {}

    std::string_view View() const { return text_; }
    operator std::string_view() const { return View(); }
    operator std::string() const { return std::string(View()); }
    friend bool operator==(const Tag& tag, std::string_view text) { return tag.View() == text; }

private:
    const char* text_;
};

}  // namespace rt
