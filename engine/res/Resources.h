#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The game's asset folder: the one set by SetAssetRoot (--assets), else the one found for the
// running program by AssetRootFor.
std::filesystem::path DefaultAssetRoot();
void SetAssetRoot(std::filesystem::path root);
// The assets of a program at `executable`: "assets" beside it or beside a folder above it (a
// build tree), or "share/railtop/assets" of the prefix it is installed in. The first existing
// of these, or empty when there is none.
std::filesystem::path AssetRootFor(const std::filesystem::path& executable);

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
