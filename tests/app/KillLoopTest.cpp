// Kills the real game with SIGKILL at random moments while the bot plays on a data folder, and
// checks that what every finished frame stored is on disk at the next start, coins included.
// RAILTOP_KILL_TRIALS sets the number of trials (a few by default), RAILTOP_KILL_BINARY
// another build of the game (a release build gets further in each trial).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/OpenStore.h"

namespace {

namespace fs = std::filesystem;

// What a frame had on disk: the balance, the game overs and the statistics.
struct Saved {
    long coins = 0, gameOverCount = 0;
    std::vector<long> stats;
};

std::vector<long> ParseStats(const std::string& text) {
    std::vector<long> values;
    std::stringstream in(text);
    for (std::string piece; std::getline(in, piece, '|');) values.push_back(std::stol(piece));
    return values;
}

// The last "saved ..." line the game printed before it was killed.
bool LastSaved(const std::string& out, Saved& saved) {
    const auto at = out.rfind("saved coins=");
    if (at == std::string::npos) return false;
    char stats[512] = "";
    if (std::sscanf(out.c_str() + at, "saved coins=%ld gameOverCount=%ld statValues=%511s", &saved.coins,
                    &saved.gameOverCount, stats) < 2)
        return false;
    saved.stats = ParseStats(stats);
    return true;
}

Saved OnDisk(const fs::path& dir) {
    auto store = rt::OpenStore(dir);
    return {store->GetInt("coins"), store->GetInt("gameOverCount"),
            ParseStats(store->GetString("statValues"))};
}

// Starts the game, kills it after `delay`, and returns what it printed.
std::string RunAndKill(const std::string& binary, const fs::path& dir, int seed,
                       std::chrono::milliseconds delay) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(out[0]);
        const std::string seedText = std::to_string(seed), dirText = dir.string();
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        ::execl(binary.c_str(), binary.c_str(), "--headless", "--autoplay", "--trace-saves", "--frames",
                "100000000", "--seed", seedText.c_str(), "--data-dir", dirText.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return text;
}

TEST(KillLoop, NothingAFinishedFrameStoredIsLost) {
    const char* trialsText = std::getenv("RAILTOP_KILL_TRIALS");
    const int trials = trialsText ? std::atoi(trialsText) : 6;
    const char* binaryText = std::getenv("RAILTOP_KILL_BINARY");
    const std::string binary = binaryText ? binaryText : RAILTOP_BINARY;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(300, 4000);

    const fs::path dir = fs::temp_directory_path() / ("railtop-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        auto store = rt::OpenStore(dir);  // a returning player: the bot goes straight to runs
        store->SetString("FirstStart", "false");
        store->SetInt("tutorialIndex", 5);
    }
    Saved before;
    int withCoins = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const std::string out =
            RunAndKill(binary, dir, trial + 1, std::chrono::milliseconds(delayMs(random)));
        // Killed before its first frame ended (a slow start), a trial claims nothing new.
        Saved printed = before;
        LastSaved(out, printed);
        const Saved disk = OnDisk(dir);
        // The bot spends nothing: every kept number only grows, so the disk holds at least what
        // the last finished frame printed, and at least what the previous trial left.
        EXPECT_GE(disk.coins, printed.coins) << "trial " << trial;
        EXPECT_GE(disk.gameOverCount, printed.gameOverCount) << "trial " << trial;
        EXPECT_GE(disk.coins, before.coins) << "trial " << trial;
        EXPECT_GE(disk.gameOverCount, before.gameOverCount) << "trial " << trial;
        ASSERT_GE(disk.stats.size(), printed.stats.size()) << "trial " << trial;
        for (size_t i = 0; i < printed.stats.size(); ++i)
            EXPECT_GE(disk.stats[i], printed.stats[i]) << "trial " << trial << ", statistic " << i;
        withCoins += disk.coins > before.coins;
        before = disk;
    }
    std::printf("%d trials, coins %ld, game overs %ld, %d trials collected coins\n", trials, before.coins,
                before.gameOverCount, withCoins);
    fs::remove_all(dir);
}

}  // namespace
