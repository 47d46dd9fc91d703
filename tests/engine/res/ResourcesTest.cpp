/*
 * Checks how text resources and their root folder are found, and how a keyed registry behaves. The
 * fixture builds an asset folder in a fresh temporary directory, with one file just outside it, so
 * that found texts are known and names leading out can be seen to be refused. The root tests use
 * the process-wide DefaultAssetRoot, which SetAssetRoot overrides, and AssetRootFor, which works
 * from an executable's path. Failing lookups run with stderr captured, because the one log line is
 * part of the expected result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/res/ResourceRegistry.h"
#include "engine/res/Resources.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

class ResourceFolder : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
        std::string pattern = (fs::temp_directory_path() / "railtop-res-XXXXXX").string();
        base_ = ::mkdtemp(pattern.data());
        root_ = base_ / "assets";
        fs::create_directories(root_ / "Prefabs" / "Enemy");  // a folder, not a text
        Write("Plain", "plain");
        Write("ItemConfig.json", "{\"hats\":[]}");
        Write("Tips.txt", "tip");
        Write("Both", "exact");
        Write("Both.json", "json");
        Write("Nested/Deep.txt", "deep");
        Write("中文.txt", "汉字");
        // Sits beside the asset folder, so "../secret" points at a text that exists and its
        // refusal can't be mistaken for a plain miss.
        std::ofstream(base_ / "secret.txt") << "outside";
    }
    void TearDown() override { fs::remove_all(base_); }

    // Makes the parent folders first, since an ofstream creates a file but no folder;
    // "Nested/Deep.txt" depends on this.
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name, std::ios::binary) << text;
    }

    fs::path base_, root_;
};

TEST_F(ResourceFolder, FindsTextsWithOrWithoutExtension) {
    Resources resources(root_);
    // "Both" must give "exact", not "json": a file with the very name wins over one with an added
    // extension.
    const std::pair<const char*, const char*> cases[] = {
        {"Plain", "plain"}, {"ItemConfig", "{\"hats\":[]}"}, {"Tips", "tip"},         {"Tips.txt", "tip"},
        {"Both", "exact"},  {"Both.json", "json"},           {"Nested/Deep", "deep"}, {"中文", "汉字"},
    };
    for (auto [name, text] : cases) {
        auto loaded = resources.LoadText(name);
        ASSERT_TRUE(loaded) << name;
        EXPECT_EQ(*loaded, text) << name;
    }
}

TEST_F(ResourceFolder, MissingAndUnsafeNamesGiveNothingAndALogLine) {
    Resources resources(root_);
    // Joining an absolute path to a root with fs::path drops the root, so the last two names would
    // leave the folder if joined unchecked. The backslash name must not be read as Nested/Deep,
    // which exists.
    const std::string refused[] = {"",
                                   "Missing",
                                   "Prefabs/Enemy",
                                   "../secret",
                                   "../secret.txt",
                                   "Nested/../../secret",
                                   "..",
                                   "Nested\\Deep",
                                   "/etc/hostname",
                                   (base_ / "secret.txt").string()};
    for (const std::string& name : refused) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(resources.LoadText(name)) << name;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << name << ": " << log;
    }
}

TEST(ResourceRoot, DefaultIsTheAssetFolderOfTheBuildTree) {
    EXPECT_TRUE(DefaultAssetRoot().is_absolute());
    EXPECT_EQ(DefaultAssetRoot().filename(), "assets");
    EXPECT_TRUE(fs::is_regular_file(DefaultAssetRoot() / "ItemConfig.json"));
    EXPECT_EQ(Resources().Root(), DefaultAssetRoot());
}

TEST(ResourceRoot, AProgramFindsTheAssetsBesideItWhereverItIsMoved) {
    const fs::path base = fs::temp_directory_path() / ("railtop-root-" + std::to_string(::getpid()));
    fs::remove_all(base);
    struct Case {
        const char* name;
        const char* assets;      // made under base
        const char* executable;  // under base
        const char* found;       // expected, under base; empty: none
    };
    // In the second case the assets lie two levels above the executable's folder and are found. In
    // the last they lie four levels above it, in w, and the search must have given up by then.
    const Case cases[] = {
        {"beside the binary", "moved/assets", "moved/railtop", "moved/assets"},
        {"a build tree above a test", "build/assets", "build/tests/scene/test_scene", "build/assets"},
        {"an installed prefix", "prefix/share/railtop/assets", "prefix/bin/railtop",
         "prefix/share/railtop/assets"},
        {"nothing near", "far/away/x/y/z/w/assets", "far/away/x/y/z/w/v/u/t/s/railtop", ""},
    };
    for (const Case& c : cases) {
        fs::create_directories(base / c.name / c.assets);
        const fs::path found = AssetRootFor(base / c.name / c.executable);
        EXPECT_EQ(found,
                  std::string(c.found).empty() ? fs::path() : fs::weakly_canonical(base / c.name / c.found))
            << c.name;
    }
    fs::remove_all(base);
}

TEST(ResourceRoot, TheAssetsOptionOverridesTheLookup) {
    const fs::path before = DefaultAssetRoot();
    SetAssetRoot("/srv/railtop-assets");
    EXPECT_EQ(DefaultAssetRoot(), "/srv/railtop-assets");
    // An empty root removes the override; left in place, it would reach later tests in the same
    // process.
    SetAssetRoot({});
    EXPECT_EQ(DefaultAssetRoot(), before);
}

struct Sprite {
    std::string art;
    int width = 0;
};

TEST(ResourceRegistry, FindsByPathAndKeepsPointersOnReplace) {
    ResourceRegistry<Sprite> sprites("sprite");
    Sprite& viking = sprites.Register("Items/Hats/viking", {"horns", 12});
    sprites.Register("Items/Hats/hat0", {"cap", 8});
    EXPECT_EQ(sprites.Find("Items/Hats/viking"), &viking);
    EXPECT_EQ(sprites.Find("Items/Hats/hat0")->art, "cap");
    EXPECT_EQ(sprites.Size(), 2u);

    // Registering a known path assigns over the old entry, so the reference taken above stays
    // valid and shows the new art.
    sprites.Register("Items/Hats/viking", {"big horns", 14});
    EXPECT_EQ(sprites.Find("Items/Hats/viking"), &viking);
    EXPECT_EQ(viking.art, "big horns");
    EXPECT_EQ(sprites.Size(), 2u);

    // Find and Contains both miss within one capture, yet only one line end is expected, so asking
    // both must not log twice.
    testing::internal::CaptureStderr();
    EXPECT_EQ(sprites.Find("Items/Hats/samurai"), nullptr);
    EXPECT_FALSE(sprites.Contains("Items/Hats/samurai"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("sprite \"Items/Hats/samurai\""), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

}  // namespace
}  // namespace rt
