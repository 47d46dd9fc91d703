#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// An app's store page, opened from its package name ("com.example.game").
struct StorePage {
    static constexpr size_t kMaxIdLength = 150;
    // The desktop has no store app, so the page opens in the browser.
    static constexpr std::string_view kUrlPrefix = "https://play.google.com/store/apps/details?id=";

    // Dot-separated parts of letters, digits and '_', each starting with a letter, at least two
    // parts, at most kMaxIdLength characters: nothing that could be read as more than a name.
    static bool IsValidId(std::string_view id);
    static std::string Url(std::string_view id) { return std::string(kUrlPrefix).append(id); }
    // The desktop's opener with the page as its one argument.
    static std::vector<std::string> OpenCommand(std::string_view id) { return {"xdg-open", Url(id)}; }
};

}  // namespace rt
