/*
 * Chooses where a screenshot goes and what it is called. PicturesDir returns the first usable
 * answer from the environment, user-dirs.dirs and the home folder, and NewScreenshotPath finds a
 * free time-stamped name in a folder. Neither creates anything on disk.
 */
#include "app/ScreenshotFolder.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace rt {

namespace {

namespace fs = std::filesystem;

// The value of XDG_PICTURES_DIR in user-dirs.dirs: a quoted path that may begin with $HOME.
fs::path FromUserDirs(const fs::path& file, const fs::path& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        // The size test keeps the opening quote from also counting as the closing one.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // The 5 is the length of "$HOME": with a home of /home/u, "$HOME/Art" becomes
        // "/home/u/Art".
        if (value.rfind("$HOME", 0) == 0) return home.string() + value.substr(5);
        if (fs::path(value).is_absolute()) return value;
    }
    return {};
}

}  // namespace

fs::path PicturesDir() {
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && fs::path(env).is_absolute()) return env;
    const char* homeText = std::getenv("HOME");
    // An unset or empty HOME falls back to the current folder.
    const fs::path home = homeText && *homeText ? fs::path(homeText) : fs::current_path();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path configDir = config && fs::path(config).is_absolute() ? fs::path(config) : home / ".config";
    if (fs::path dir = FromUserDirs(configDir / "user-dirs.dirs", home); !dir.empty()) return dir;
    return home / "Pictures";
}

fs::path NewScreenshotPath(const fs::path& dir, LocalDate now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "railtop-%Y%m%d-%H%M%S", &local);
    fs::path path = dir / (std::string(stamp) + ".png");
    // With an error code, exists() does not throw; if the check fails it returns false and the
    // loop ends with the name at hand.
    std::error_code ec;
    for (int n = 2; fs::exists(path, ec); ++n)
        path = dir / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    return path;
}

}  // namespace rt
