/*
 * Finds the folder the assets live in and reads text files from it by name. A root given through
 * SetAssetRoot wins; otherwise the folder is searched for upward from the running executable, once
 * per process. A Resources object keeps its own copy of the root, so a later SetAssetRoot does not
 * move it.
 */
#include "engine/res/Resources.h"

#include <fstream>
#include <iterator>

#include "engine/util/Log.h"

namespace rt {

namespace {

// ".." is refused anywhere in the name, so "a..b" fails as well as "../a".
bool IsSafeName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

namespace fs = std::filesystem;

fs::path& AssetRootSetting() {
    static fs::path root;
    return root;
}

fs::path AssetRootFor(const fs::path& executable) {
    std::error_code ec;
    // Tests and benchmarks sit a few folders below the build tree's top, where the assets are.
    constexpr int kLevels = 4;
    // For /b/x/y/app the loop tries /b/x/y, /b/x, /b and then /.
    fs::path dir = executable.parent_path();
    for (int level = 0; level < kLevels && !dir.empty(); ++level) {
        for (fs::path candidate : {dir / "assets", dir / "share" / "railtop" / "assets"})
            if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec);
        // The filesystem root is its own parent, so climbing on would only repeat it.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return {};
}

void SetAssetRoot(fs::path root) { AssetRootSetting() = std::move(root); }

fs::path DefaultAssetRoot() {
    // Tested on each call, ahead of the kept search result, so a root set late still takes effect.
    if (!AssetRootSetting().empty()) return AssetRootSetting();
    static const fs::path found = [] {
        std::error_code ec;
        const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
        fs::path root = ec ? fs::path() : AssetRootFor(executable);
        if (root.empty()) {
            root = executable.parent_path() / "assets";
            LogError("resources: no asset folder found for ", executable,
                     "; start the game with --assets DIR");
        }
        return root;
    }();
    return found;
}

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    if (!IsSafeName(name)) {
        LogWarning("resources: refused the name \"", name, "\" (must be relative, inside the asset folder)");
        return std::nullopt;
    }
    for (const char* extension : {"", ".json", ".txt"}) {
        const std::filesystem::path file = root_ / (std::string(name) + extension);
        std::error_code ec;
        // A folder with the resource's name is passed over, so "Items" can still find Items.json
        // beside it.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A file that cannot be opened ends the search without trying the remaining extensions; an
        // empty file succeeds with empty text.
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
