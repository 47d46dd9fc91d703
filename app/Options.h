#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

// What the command line asks of one start of the game.
struct Options {
    bool help = false;
    bool headless = false;
    bool autoplay = false;
    bool autoplayIdle = false;  // the bot plays along but never strikes
    bool traceSaves = false;    // developer: print what is stored after every frame that changed it
    int exam = -1;              // developer: a belt exam at this story level is waiting
    int frames = -1;            // -1: run until the window closes
    double dt = 1.0 / 60.0;     // fixed frame time of headless runs
    uint64_t seed = 0;          // 0: a seed from the clock
    bool seedGiven = false;
    std::string dataDir;         // empty: the user's data directory
    std::string screenshot;      // PNG of the last frame
    int screenshotBlow = 0;      // developer: the screenshot shows the fighter's Nth blow landing
    std::string animationSheet;  // developer: contact sheet of every animation
    std::string itemSheet;       // developer: every weapon and hat on the fighter
    std::string weapon;          // developer: wear this weapon id instead of the stored one
    int windowWidth = 1280;      // the window's size in pixels
    int windowHeight = 720;
    float timeOfDay = -1;  // developer: starting phase of the day, 0 ... 1
    int weather = -1;      // developer: starting weather, 0 clear ... 3 snow
    std::string record;          // write the run as a replay file
    std::string replay;          // play a replay file instead of reading the devices
    bool replayFast = false;     // a window plays the replay as fast as it can, not at its pace
    std::string assets;          // empty: the assets beside the binary
    std::string stage;           // developer: a moment staged for pictures
    // Settings given on the command line (--promo-url URL sets promo_url); they override the
    // settings file and the environment.
    std::vector<std::pair<std::string, std::string>> settings;
};

// Parses argv; on a bad option returns nothing and writes the reason to `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace rt
