// What the command line promises is what the exit code says: a file that could not be written
// is a failure, and an option that cannot do what it says is refused.
#include <gtest/gtest.h>
#include <signal.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/app/RunGame.h"

namespace {

struct Case {
    const char* name;
    std::string args;
    int exitCode;
    const char* says;
    bool window;    // needs a display
    bool fullDisk;  // files stop growing at 2 KB, as on a disk that is full
};

TEST(CommandLine, FailuresExitNonZeroAndSaySo) {
    // Files of this process's own, so two test runs at once never share a save folder.
    const std::string tmp = "/tmp/railtop-cli-" + std::to_string(::getpid());
    const Case cases[] = {
        {"screenshot without a window", "--headless --screenshot /tmp/railtop-never.png", 2, "needs a window",
         false, false},
        {"frame time above the clamp", "--headless --dt 0.5", 2, "clamped", false, false},
        {"sheet into a missing folder", "--animation-sheet /nonexistent-railtop/sheet.png", 1,
         "could not write", true, false},
        {"sheet onto a full disk", "--animation-sheet " + tmp + "-sheet.png", 1, "could not write", true, true},
        {"screenshot onto a full disk", "--frames 3 --screenshot " + tmp + "-shot.png --data-dir " + tmp + "-save",
         1, "could not write", true, true},
    };
    // A write past the size limit then fails with EFBIG instead of killing the game.
    auto previous = ::signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
        if (c.window && !std::getenv("DISPLAY")) continue;  // the test script gives a virtual display
        rt::test::GameRun run = rt::test::RunGame(c.args, c.fullDisk ? "ulimit -f 4" : "true");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << "\n" << run.err;
        EXPECT_EQ(run.err.find("written to"), std::string::npos) << c.name << "\n" << run.err;
    }
    ::signal(SIGXFSZ, previous);
    for (const char* left : {"-sheet.png", "-shot.png", "-save"}) std::filesystem::remove_all(tmp + left);
}

}  // namespace
