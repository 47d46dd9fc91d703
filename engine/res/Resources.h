#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The asset folder of the source tree, fixed when the engine is built.
std::filesystem::path DefaultAssetRoot();

// Text resources under one root folder, found by name with or without an extension.
class Resources final {
public:
    explicit Resources(std::filesystem::path root = DefaultAssetRoot());

    // "ItemConfig" finds ItemConfig, ItemConfig.json or ItemConfig.txt, in that order.
    // Names are relative and never leave the root: absolute names, ".." and backslashes are refused.
    std::optional<std::string> LoadText(std::string_view name) const;

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace rt
