#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/store/OpenStore.h"
#include "tests/app/RunGame.h"

namespace {

namespace fs = std::filesystem;

// Runs the real game headless on `dataDir` and returns its JSON line.
nlohmann::json RunHeadless(const fs::path& dataDir, int frames) {
    rt::test::GameRun run = rt::test::RunGame("--headless --frames " + std::to_string(frames) +
                                              " --data-dir '" + dataDir.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.line;
}

}  // namespace

TEST(SavedProgress, ASecondStartSeesWhatTheFirstLeft) {
    fs::path dir = fs::temp_directory_path() / ("railtop-saved-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        // A player past the tutorial who owns a hat and has coins, on the first start of this
        // install: the game starts a run by itself, nobody taps, and the run is lost.
        auto store = rt::OpenStore(dir);
        store->SetInt("tutorialIndex", 5);
        store->SetInt("coins", 150);
        store->SetString("isvikingOwned", "true");
        store->SetString("currentHat", "viking");
        store->EndFrame();
    }
    nlohmann::json first = RunHeadless(dir, 1200);
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["runs"], 1);
    EXPECT_EQ(first["state"], 4);  // the game-over screen
    EXPECT_EQ(first["coins"], 150);
    EXPECT_EQ(first["points"], 0);

    nlohmann::json second = RunHeadless(dir, 120);
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["runs"], 0);  // a returning player waits in the menu
    EXPECT_EQ(second["coins"], first["coins"]);
    EXPECT_EQ(second["best_score"], first["best_score"]);

    auto store = rt::OpenStore(dir);
    EXPECT_EQ(store->GetString("FirstStart"), "false");
    EXPECT_EQ(store->GetInt("gameOverCount"), 1);
    EXPECT_EQ(store->GetString("currentHat"), "viking");
    EXPECT_EQ(store->GetString("currentWeapon", "fist0"), "fist0");
    // The lost run counted as failures (the eighth statistic), and they are kept.
    std::string stats = store->GetString("statValues");
    std::vector<std::string> values(1);
    for (char c : stats) {
        if (c == '|')
            values.emplace_back();
        else
            values.back() += c;
    }
    ASSERT_EQ(values.size(), 13u) << stats;
    EXPECT_GE(std::stoi(values[7]), 1) << stats;
    fs::remove_all(dir);
}

// A second copy on the same data folder would overwrite the first copy's progress: it says so
// and exits, and the first copy goes on to keep what it had.
TEST(SavedProgress, ASecondCopyOnTheSameFolderExits) {
    fs::path dir = fs::temp_directory_path() / ("railtop-two-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string first = "'" RAILTOP_BINARY "' --headless --frames 1000000 --data-dir '" + dir.string() +
                              "' >/dev/null 2>&1 & echo $!";
    FILE* started = popen(first.c_str(), "r");
    ASSERT_NE(started, nullptr);
    long pid = 0;
    ASSERT_EQ(fscanf(started, "%ld", &pid), 1);
    pclose(started);
    // Waits until the first copy holds the folder.
    for (int i = 0; i < 200 && !fs::exists(dir / "railtop.db"); ++i) ::usleep(50 * 1000);

    rt::test::GameRun second = rt::test::RunGame("--headless --frames 10 --data-dir '" + dir.string() + "'");
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    EXPECT_EQ(second.exitCode, 1) << second.err;
    EXPECT_NE(second.err.find("another copy of the game is running"), std::string::npos) << second.err;
    EXPECT_TRUE(second.line.is_null()) << "the second copy ran: " << second.line;
    fs::remove_all(dir);
}
