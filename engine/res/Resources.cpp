#include "engine/res/Resources.h"

#include <fstream>
#include <iterator>

#include "engine/util/Log.h"

namespace rt {

namespace {

bool IsSafeName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

std::filesystem::path DefaultAssetRoot() { return RAILTOP_ASSET_DIR; }

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    if (!IsSafeName(name)) {
        LogWarning("resources: refused the name \"", name, "\" (must be relative, inside the asset folder)");
        return std::nullopt;
    }
    for (const char* extension : {"", ".json", ".txt"}) {
        const std::filesystem::path file = root_ / (std::string(name) + extension);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad() || !in.is_open()) {
            LogWarning("resources: cannot read ", file);
            return std::nullopt;
        }
        return text;
    }
    LogWarning("resources: no text resource \"", name, "\" under ", root_);
    return std::nullopt;
}

}  // namespace rt
