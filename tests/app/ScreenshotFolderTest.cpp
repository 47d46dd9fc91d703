/*
 * Checks where screenshots are saved and how they are named, using a throwaway home folder and
 * real files. The folder test changes process-wide environment variables through ScopedEnv
 * objects, whose nested scopes set up one case after another and put the old values back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/ScreenshotFolder.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the scope, or unsets it (null).
class ScopedEnv {
public:
    // Keeps the name as a bare pointer, so it must outlive the object; the string literals used
    // here do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv and unsetenv may invalidate the pointer getenv
        // returned. An unset variable leaves old_ empty, which the destructor tells apart from a
        // variable set to empty text.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(ScreenshotFolder, ThePicturesFolderFollowsTheXdgSettings) {
    const fs::path home = fs::temp_directory_path() / ("railtop-pictures-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    ScopedEnv setHome("HOME", home.c_str());
    ScopedEnv noConfig("XDG_CONFIG_HOME", nullptr);
    {
        ScopedEnv noPictures("XDG_PICTURES_DIR", nullptr);
        EXPECT_EQ(PicturesDir(), home / "Pictures");
        // The wanted entry stands behind a comment and another folder's entry, so the reader has
        // to pick it by key and expand $HOME. Asking again after the write also shows that the
        // earlier answer was not kept.
        std::ofstream(home / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                       << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                       << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
        EXPECT_EQ(PicturesDir(), home / "Bilder");
    }
    {
        ScopedEnv pictures("XDG_PICTURES_DIR", "/srv/shots");
        EXPECT_EQ(PicturesDir(), "/srv/shots");
    }
    {
        ScopedEnv relative("XDG_PICTURES_DIR", "shots");  // relative: ignored
        EXPECT_EQ(PicturesDir(), home / "Bilder");
    }
    fs::remove_all(home);
}

TEST(ScreenshotFolder, ANewNameNeverOverwritesAnOldShot) {
    const fs::path dir = fs::temp_directory_path() / ("railtop-shots-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto now = std::chrono::system_clock::now();
    const fs::path first = NewScreenshotPath(dir, now);
    EXPECT_EQ(first.extension(), ".png");
    EXPECT_EQ(first.filename().string().rfind("railtop-", 0), 0u);
    // The file has to exist before the second call, since the same time yields the same base name
    // and a file on disk is what makes it taken.
    std::ofstream(first) << "x";
    const fs::path second = NewScreenshotPath(dir, now);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
    fs::remove_all(dir);
}

}  // namespace rt
