/*
 * Checks which source wins when the same setting is given more than once, and which settings file
 * a run reads. The fixture writes two files with different URLs, one in an explicit data folder
 * and one in the user's data folder, so the URL that comes back tells its source.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/WorldSetup.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

class SettingsLoad : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("railtop-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir / "given");
        fs::create_directories(dir / "user" / "railtop");
        std::ofstream(dir / "given" / "settings.conf")
            << "promo_url = https://file/\npromo_ca_file = file.pem\n";
        std::ofstream(dir / "user" / "railtop" / "settings.conf") << "promo_url = https://user/\n";
        setenv("XDG_DATA_HOME", (dir / "user").c_str(), 1);
        // A value inherited from the calling shell would override both files.
        unsetenv("RAILTOP_PROMO_URL");
    }
    void TearDown() override {
        unsetenv("RAILTOP_PROMO_URL");
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(SettingsLoad, OptionsOverTheEnvironmentOverTheFile) {
    Options options;
    options.dataDir = (dir / "given").string();
    EXPECT_EQ(LoadSettings(options).Get("promo_url"), "https://file/");
    setenv("RAILTOP_PROMO_URL", "https://env/", 1);
    Settings s = LoadSettings(options);
    EXPECT_EQ(s.Get("promo_url"), "https://env/");
    // Sources are merged key by key: the environment replaced the URL, yet the file's other entry
    // is still there.
    EXPECT_EQ(s.Get("promo_ca_file"), "file.pem");
    options.settings = {{"promo_url", "https://option/"}};
    EXPECT_EQ(LoadSettings(options).Get("promo_url"), "https://option/");
}

TEST_F(SettingsLoad, OnlyAWindowedRunReadsTheUsersFile) {
    // With dataDir left unset, the windowed run falls back to the folder under XDG_DATA_HOME.
    Options options;
    EXPECT_EQ(LoadSettings(options).Get("promo_url"), "https://user/");
    options.headless = true;
    EXPECT_FALSE(LoadSettings(options).Has("promo_url")) << "a headless run keeps to --data-dir";
}

}  // namespace
}  // namespace rt
