// Whatever the fighter file holds, a run that is lost ends and the game-over screen comes back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/store/OpenStore.h"
#include "tests/app/RunGame.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    // Given the path inside the case's own copy of the assets, never the original.
    std::function<void(const fs::path& fighterFile)> damage;
    bool standIn;  // the data is unusable: the stand-in figure is drawn
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text is written out before the
// game starts.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(DamagedFighter, ALostRunStillEndsInTheGameOverScreen) {
    const fs::path original = fs::path(RAILTOP_ASSETS_DIR) / "fighter" / "fighter.json";
    const Case cases[] = {
        {"missing", [](const fs::path& f) { fs::remove(f); }, true},
        {"empty", [](const fs::path& f) { Write(f, ""); }, true},
        {"truncated", [&](const fs::path& f) { Write(f, Read(original).substr(0, 5000)); }, true},
        {"empty object", [](const fs::path& f) { Write(f, "{}"); }, true},
        {"without events",
         [&](const fs::path& f) {
             auto data = nlohmann::json::parse(Read(original));
             // The reference changes data in place. What is left still loads as a skeleton, so
             // this case expects the real figure.
             for (auto& [name, animation] : data["animations"].items()) animation.erase("events");
             Write(f, data.dump());
         },
         false},
    };
    // The process id keeps two test runs at once out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("railtop-fighter-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        // A fresh copy for each case takes away the last case's damage and its save, which would
        // otherwise carry over.
        fs::remove_all(dir);
        fs::copy(RAILTOP_ASSETS_DIR, dir, fs::copy_options::recursive);
        c.damage(dir / "fighter" / "fighter.json");
        // A first launch past the tutorial starts a run by itself; nobody taps, so an enemy ends it.
        rt::OpenStore(dir / "save")->SetInt("tutorialIndex", 5);
        rt::test::GameRun run = rt::test::RunGame("--headless --frames 1500 --assets '" + dir.string() +
                                                  "' --data-dir '" + (dir / "save").string() + "'");
        // EXPECT rather than ASSERT: a failed case does not stop the others or the cleanup at the
        // end.
        EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.err;
        EXPECT_EQ(run.line["runs"], 1) << c.name << "\n" << run.line;
        EXPECT_EQ(run.line["state"], 4) << c.name << ": the run never ended\n" << run.line;
        // Checked both ways: the message must appear when the file is unusable and must be absent
        // when it is not.
        EXPECT_EQ(run.err.find("stand-in figure") != std::string::npos, c.standIn) << c.name << "\n"
                                                                                   << run.err;
    }
    fs::remove_all(dir);
}

}  // namespace
