#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/store/OpenStore.h"
#include "tests/app/RunGame.h"

namespace {

namespace fs = std::filesystem;
using rt::test::GameRun;
using rt::test::RunGame;

class ReplayRun : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("railtop-replay-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const char* name) const { return "'" + (dir_ / name).string() + "'"; }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

// Adds a key tap at `frame` to a replay's text, among the frame lines in order.
std::string WithTap(const std::string& text, int frame) {
    std::istringstream in(text);
    std::string line, out;
    bool added = false;
    while (std::getline(in, line)) {
        bool frameLine = !line.empty() && line[0] >= '0' && line[0] <= '9';
        if (!added && ((frameLine && std::stoi(line) > frame) || line.rfind("end ", 0) == 0)) {
            out += std::to_string(frame) + " key left\n";
            added = true;
        }
        out += line + "\n";
    }
    return out;
}

// The frame `seconds` of recorded game time after the player let go of the mouse (the play
// button), or -1 when he never did or the window lost the focus first (the game pauses then).
// A window run's frame times follow the machine's speed, so the time, not a frame count, says
// when the run is under way.
int FrameAfterRelease(const std::string& text, double seconds) {
    std::istringstream in(text);
    std::string line;
    double dt = 1.0 / 60, since = -1;
    int lastFrame = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] < '0' || line[0] > '9') continue;
        std::istringstream words(line);
        int frame = 0;
        std::string what;
        words >> frame >> what;
        // Frames between two lines last the frame time in force.
        for (int f = lastFrame + 1; f <= frame && since >= 0; ++f) {
            since += dt;
            if (since >= seconds) return f;
        }
        lastFrame = frame;
        if (what == "focus" && line.ends_with(" lost")) return -1;
        if (what == "dt") words >> dt;
        if (what == "release" && since < 0) since = 0;
    }
    return -1;
}

TEST_F(ReplayRun, AWindowRecordingPlaysBackHeadlessToTheSameScene) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; the test script runs this under xvfb-run";
    {
        // A returning player: the bot presses play on the menu, then fights.
        auto store = rt::OpenStore(dir_ / "save");
        store->SetString("FirstStart", "false");
        store->SetInt("tutorialIndex", 4);
        store->SetInt("coins", 40);
        store->EndFrame();
    }
    GameRun recorded = RunGame("--autoplay --frames 600 --seed 5 --data-dir " + Path("save") + " --record " +
                               Path("window.replay"));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    ASSERT_TRUE(recorded.line.is_object()) << recorded.err;
    EXPECT_EQ(recorded.line["runs"], 1);
    const std::string text = Read(dir_ / "window.replay");
    EXPECT_NE(text.find("store int coins 40\n"), std::string::npos) << text.substr(0, 400);

    GameRun played = RunGame("--headless --replay " + Path("window.replay"));
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.line["scene_hash"], recorded.line["scene_hash"]);
    EXPECT_EQ(played.line["frames"], 600);
    EXPECT_EQ(played.line["coins"], recorded.line["coins"]);
    EXPECT_EQ(played.line["kills"], recorded.line["kills"]);

    GameRun again = RunGame("--headless --replay " + Path("window.replay"));
    EXPECT_EQ(again.line["scene_hash"], played.line["scene_hash"]);

    // One more tap once the run is under way (input is on, no enemy is near yet, so the fighter
    // dashes into the air) is another run. A window run's pace follows the machine, so the
    // bot's own taps may land on the same moment; one of three moments must tell.
    ASSERT_NE(text.find(" release "), std::string::npos) << "the bot never pressed play";
    std::string tried;
    bool differs = false;
    for (double seconds : {1.0, 1.6, 2.2}) {
        const int tapFrame = FrameAfterRelease(text, seconds);
        if (tapFrame < 0) break;  // the recording ends or pauses first
        std::ofstream(dir_ / "edited.replay") << WithTap(text, tapFrame);
        GameRun edited = RunGame("--headless --replay " + Path("edited.replay"));
        ASSERT_EQ(edited.exitCode, 0) << edited.err;
        tried += " " + std::to_string(tapFrame) + ":" + edited.line["scene_hash"].get<std::string>();
        if ((differs = edited.line["scene_hash"] != played.line["scene_hash"])) break;
    }
    // A loaded virtual screen now and then takes the focus from the window, which pauses the game.
    if (tried.empty()) GTEST_SKIP() << "the window lost the focus before the run was a second old";
    EXPECT_TRUE(differs) << "taps at" << tried << "; recorded " << recorded.line.dump();
}

TEST_F(ReplayRun, AHeadlessRecordingPlaysBackAndADamagedOneIsRefused) {
    GameRun recorded = RunGame("--headless --autoplay --frames 900 --seed 9 --record " + Path("bot.replay"));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    GameRun played = RunGame("--headless --replay " + Path("bot.replay"));
    EXPECT_EQ(played.line["scene_hash"], recorded.line["scene_hash"]);
    EXPECT_EQ(played.line["kills"], recorded.line["kills"]);

    std::string text = Read(dir_ / "bot.replay");
    std::ofstream(dir_ / "cut.replay") << text.substr(0, text.rfind("end "));
    GameRun cut = RunGame("--headless --replay " + Path("cut.replay"));
    EXPECT_EQ(cut.exitCode, 2);
    EXPECT_TRUE(cut.line.is_null());
    EXPECT_NE(cut.err.find("cut.replay: line "), std::string::npos) << cut.err;
    EXPECT_NE(cut.err.find("ends before"), std::string::npos) << cut.err;
}

// The game as a player installs it, started from another folder, finds its assets.
TEST_F(ReplayRun, AnInstalledCopyStartedElsewherePlays) {
    std::string install = "'" RAILTOP_CMAKE "' --install '" RAILTOP_BUILD_DIR "' --prefix '" +
                          (dir_ / "prefix").string() + "' > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
    const fs::path prefix = dir_ / "prefix";
    EXPECT_TRUE(fs::exists(prefix / "share/applications/railtop.desktop"));
    EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/256x256/apps/railtop.png"));
    EXPECT_TRUE(fs::exists(prefix / "share/railtop/assets/ItemConfig.json"));

    // Moved away from the build tree, where no source path can help it.
    fs::create_directories(dir_ / "elsewhere");
    std::string cmd = "cd '" + (dir_ / "elsewhere").string() + "' && ASAN_OPTIONS=detect_leaks=0 '" +
                      (prefix / "bin/railtop").string() +
                      "' --headless --replay '" RAILTOP_TEST_REPLAYS
                      "/strike-left-left-right.replay' > out.json 2> err.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string out = Read(dir_ / "elsewhere/out.json");
    std::string err = Read(dir_ / "elsewhere/err.txt");
    EXPECT_NE(out.find("\"runs\":1"), std::string::npos) << out;
    EXPECT_EQ(err.find("[error]"), std::string::npos) << err;
    EXPECT_EQ(err.find("no text resource"), std::string::npos) << err;
}

}  // namespace

namespace {

TEST_F(ReplayRun, ARecordingLeavesTheSecretsOfTheSaveOut) {
    {
        auto store = rt::OpenStore(dir_ / "save");
        store->SetString("secret.boardToken", "do-not-share-0123456789");
        store->SetString("zorvaneData", "holder Kira fist0 hat0 30");
    }
    GameRun recorded =
        RunGame("--headless --frames 30 --data-dir " + Path("save") + " --record " + Path("secret.replay"));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    std::string replay = Read(dir_ / "secret.replay");
    EXPECT_NE(replay.find("zorvaneData"), std::string::npos) << "the rest of the save is recorded";
    EXPECT_EQ(replay.find("boardToken"), std::string::npos);
    EXPECT_EQ(replay.find("do-not-share"), std::string::npos);
    EXPECT_EQ(recorded.err.find("do-not-share"), std::string::npos);
}

}  // namespace
