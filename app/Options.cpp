/*
 * Turns the argument list into an Options value, or into an error text and no value. ParseOptions
 * walks the arguments once: plain text options are looked up in a table, settings are matched by
 * their rewritten name, and the rest have a branch each. Checks on combinations run after the
 * loop, so they hold whichever option came first. The usage text is separate from the parser, so a
 * new option has to be added to both.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>

#include "devtools/Stage.h"
#include "engine/time/Clock.h"

namespace rt {

namespace {

// Command-line options that set a setting of the same name, dashes for underscores.
constexpr const char* kSettingOptions[] = {"promo_url", "promo_ca_file", "board_url", "board_ca_file"};

// Tells whether the argument names a setting and leaves the setting's name in `key`:
// "--board-ca-file" becomes "board_ca_file", which is in the list. The key is also overwritten for
// an unknown option that starts with two dashes, so it means something only when the result is
// true.
bool IsSettingOption(const std::string& arg, std::string& key) {
    if (!arg.starts_with("--")) return false;
    key = arg.substr(2);
    std::replace(key.begin(), key.end(), '-', '_');
    return std::find(std::begin(kSettingOptions), std::end(kSettingOptions), key) !=
           std::end(kSettingOptions);
}

// Succeeds only if the whole text is one number that fits T. For "12x" the parse stops at the x,
// short of the end, so it is refused; empty text, a leading space or plus sign and a value too
// large for T are refused as well. `out` may have changed even so ("12x" leaves 12 in it), so
// callers must give up on false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Options whose value is taken as it stands: a path, a folder or an id.
struct TextOption {
    // Compared with the whole argument, so the dashes belong to the name and "--record=file" does
    // not match.
    const char* name;
    // Completes the error when the value is missing, as in "--weapon needs a weapon id".
    const char* what;
    // Points to the member that receives the value, which lets one branch of the parser serve the
    // whole table.
    std::string Options::*field;
};
// A row here is all the parser needs for another option of this kind, given a string member in
// Options to hold it.
constexpr TextOption kTextOptions[] = {
    {"--data-dir", "a folder", &Options::dataDir},
    {"--screenshot", "a PNG path", &Options::screenshot},
    {"--animation-sheet", "a PNG path", &Options::animationSheet},
    {"--item-sheet", "a PNG path", &Options::itemSheet},
    {"--weapon", "a weapon id", &Options::weapon},
    {"--record", "a replay file", &Options::record},
    {"--replay", "a replay file", &Options::replay},
    {"--assets", "a folder", &Options::assets},
};

// The result points into the constant table, so it stays valid. Null sends the argument on to the
// parser's other branches.
const TextOption* FindTextOption(const std::string& arg) {
    for (const TextOption& t : kTextOptions)
        if (arg == t.name) return &t;
    return nullptr;
}

// The world clamps every frame to this; a longer --dt would not be what it says.
const double kLongestFrame = Clock{}.maximumDeltaTime;

}  // namespace

// Returns a string literal, so the caller has nothing to free. The defaults quoted in it repeat
// values set in Options and ParseOptions (600 frames, 1/60 s, 1280x720) and have to change
// together with them.
const char* UsageText() {
    return "Usage: railtop [options]\n"
           "\n"
           "  --help                 show this text\n"
           "  --headless             run without a window or sound (fixed frame time)\n"
           "  --frames N             stop after N frames (headless: default 600)\n"
           "  --dt S                 headless frame time in seconds (default 1/60)\n"
           "  --seed N               seed of the shared random generator\n"
           "  --data-dir DIR         keep saved progress in DIR instead of the user's data folder\n"
           "                         (headless runs keep nothing unless it is given)\n"
           "  --screenshot PATH      write a PNG of the last frame (with --frames: then exit)\n"
           "  --screenshot-blow N    with --screenshot: take it as the fighter's Nth blow lands, then exit\n"
           "  --autoplay             a bot plays through the same taps as a player\n"
           "  --autoplay-idle        the bot plays along but never strikes (it loses)\n"
           "  --exam LEVEL           developer: store a waiting belt exam at story level LEVEL\n"
           "  --animation-sheet PATH write a contact sheet of every fighter animation and exit\n"
           "  --item-sheet PATH      write a sheet of every weapon and hat on the fighter and exit\n"
           "  --weapon ID            wear this weapon (\"sword2h1\") instead of the stored one, unsaved\n"
           "  --window WxH           open the window at W x H pixels (default 1280x720)\n"
           "  --time-of-day T        start at phase T of the day (0 day, 0.25 dusk, 0.5 night, 0.75 dawn)\n"
           "  --weather KIND         start in clear, embers, rain or snow weather\n"
           "  --open-leaderboards    open the ranking screen once the leaderboard service answers\n"
           "  --record FILE          write the run as a replay file (with --autoplay: the bot's run)\n"
           "  --replay FILE          play a replay file back, frame for frame, from its recorded start\n"
           "                         (saved progress is not read or written)\n"
           "  --replay-speed SPEED   a window plays at the 'recorded' pace (default) or 'fast'\n"
           "  --assets DIR           read the game's assets from DIR\n"
           "  --stage NAME           developer: stage a moment for pictures: settings, statistics,\n"
           "                         equipment (a menu tab), pause, countdown, run\n"
           "  --trace-saves          headless: after each frame that stored progress, print the\n"
           "                         coins, game overs and statistics now on disk (crash tests)\n"
           "  --promo-url URL        https:// address of the cross-promotion service (off if unset)\n"
           "  --promo-ca-file FILE   trust only the certificates in FILE for that service\n"
           "  --board-url URL        https:// address of the leaderboard service (off if unset)\n"
           "  --board-ca-file FILE   trust only the certificates in FILE for that service\n"
           "\n"
           "Settings come from settings.conf in the data folder (key = value lines: promo_url,\n"
           "promo_ca_file, board_url, board_ca_file), then from RAILTOP_PROMO_URL-style environment\n"
           "variables, then from the options above, each overriding the one before. A recorded or\n"
           "replayed run reads none, so outside services stay off and it plays back the same.\n"
           "\n"
           "Headless runs, and window runs that record or replay, print one JSON line with what\n"
           "they measured, scene_hash among it. F12 in the window saves a screenshot to the\n"
           "pictures folder.\n";
}

// `args` must not include the program name, since the loop starts at index 0 and would refuse it
// as unknown. `error` is written only on the paths that return nothing, so the caller should read
// it only then.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` on to the next argument, so the loop does not read the value as an option.
        // That argument is taken whatever it looks like: in "--record --headless" the file is
        // called "--headless". At the end of the list it writes the error and gives null, and the
        // caller only has to return.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the list still gives an error
            // instead of the help flag.
            o.help = true;
        } else if (const TextOption* t = FindTextOption(a)) {
            auto* v = value(t->what);
            if (!v) return std::nullopt;
            // Writes through the member pointer of the row that matched, so for "--replay" this
            // sets o.replay.
            o.*(t->field) = *v;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--trace-saves") {
            o.traceSaves = true;
        } else if (a == "--autoplay-idle") {
            // The idle bot is still the bot, so both flags are set, and the check below that keeps
            // --autoplay away from --replay covers this option too.
            o.autoplay = o.autoplayIdle = true;
        } else if (a == "--exam") {
            auto* v = value("a story level");
            if (!v) return std::nullopt;
            // Negative levels are refused because -1 is the mark for no exam.
            if (!ParseNumber(*v, o.exam) || o.exam < 0) {
                error = "--exam needs a story level of 0 or more, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            auto* v = value("a number of frames");
            if (!v) return std::nullopt;
            // Zero frames are accepted. A negative count is not, since -1 stands for no limit
            // given.
            if (!ParseNumber(*v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--dt") {
            auto* v = value("a frame time in seconds");
            if (!v) return std::nullopt;
            // std::stod throws when the text holds no number or one out of range, and the throw
            // inside the block sends the other bad values to the same handler, so they share one
            // message.
            try {
                size_t used = 0;
                o.dt = std::stod(*v, &used);
                // `used` catches trailing text: "0.02s" uses 4 of its 5 characters. Writing the
                // test as !(dt > 0) also refuses NaN, for which each comparison is false.
                if (used != v->size() || !(o.dt > 0) || o.dt > kLongestFrame) throw std::invalid_argument(*v);
            } catch (const std::exception&) {
                error = "--dt needs a frame time above 0 and at most " + std::to_string(kLongestFrame) +
                        " s (a longer frame is clamped to that), not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            auto* v = value("a number");
            if (!v) return std::nullopt;
            // The seed is unsigned, so a minus sign is refused and not wrapped round to a huge
            // number.
            if (!ParseNumber(*v, o.seed)) {
                error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            // Needs a flag of its own because --seed 0 leaves the seed at its default value. A
            // headless run reads the flag to choose between the given seed and 1.
            o.seedGiven = true;
        } else if (a == "--screenshot-blow") {
            auto* v = value("a number of blows");
            if (!v) return std::nullopt;
            // Counting starts at 1, as 0 is the default for a run where no blow was asked for.
            if (!ParseNumber(*v, o.screenshotBlow) || o.screenshotBlow < 1) {
                error = "--screenshot-blow needs a whole number from 1, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--open-leaderboards") {
            o.openLeaderboards = true;
        } else if (a == "--window") {
            auto* v = value("a size such as 1024x768");
            if (!v) return std::nullopt;
            // Splits at the first x: "1024x768" is cut at position 4 into 1024 and 768. With
            // nothing after the x the height is empty text, which ParseNumber refuses. Sizes from
            // 320x240 up to 7680x4320 pass, both ends included.
            size_t x = v->find('x');
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), o.windowWidth) ||
                !ParseNumber(v->substr(x + 1), o.windowHeight) || o.windowWidth < 320 ||
                o.windowHeight < 240 || o.windowWidth > 7680 || o.windowHeight > 4320) {
                error = "--window needs a size such as 1024x768, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--time-of-day") {
            auto* v = value("a phase between 0 and 1");
            if (!v) return std::nullopt;
            // Asking for the range and negating it also refuses "nan", which the number parser
            // accepts. Both ends are allowed, and the default of -1 lies outside the range, so it
            // can mark an unset phase.
            if (!ParseNumber(*v, o.timeOfDay) || !(o.timeOfDay >= 0 && o.timeOfDay <= 1)) {
                error = "--time-of-day needs a phase between 0 and 1, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--weather") {
            auto* v = value("a weather");
            if (!v) return std::nullopt;
            // The position in this list is the number stored, so "rain" gives 2. The order has to
            // stay the one Options gives for its weather field, 0 clear to 3 snow.
            static constexpr const char* kinds[] = {"clear", "embers", "rain", "snow"};
            for (int k = 0; k < 4; ++k)
                if (*v == kinds[k]) o.weather = k;
            if (o.weather < 0) {
                error = "--weather needs clear, embers, rain or snow, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--replay-speed") {
            auto* v = value("'recorded' or 'fast'");
            if (!v) return std::nullopt;
            if (*v != "recorded" && *v != "fast") {
                error = "--replay-speed is 'recorded' or 'fast', not '" + *v + "'";
                return std::nullopt;
            }
            o.replayFast = *v == "fast";
        } else if (a == "--stage") {
            auto* v = value("a moment to stage");
            if (!v) return std::nullopt;
            // Checked while parsing, so an unknown name is refused before a world is built.
            if (!Stage::Known(*v)) {
                error = "--stage does not know '" + *v + "'";
                return std::nullopt;
            }
            o.stage = *v;
        } else if (std::string key; IsSettingOption(a, key)) {
            auto* v = value("a value");
            if (!v) return std::nullopt;
            // Settings are appended in command-line order, so a repeated option leaves two
            // entries, where a repeated text option simply overwrites its member.
            o.settings.emplace_back(std::move(key), *v);
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (!o.replay.empty() && o.autoplay) {
        error = "--replay plays recorded input; --autoplay would add the bot's";
        return std::nullopt;
    }
    if (!o.replay.empty() && o.exam >= 0) {
        error = "--replay starts from the store it recorded; --exam cannot change it";
        return std::nullopt;
    }
    if (!o.replay.empty() && !o.dataDir.empty()) {
        error = "--replay starts from the store it recorded; --data-dir cannot be used with it";
        return std::nullopt;
    }
    // Neither is part of what a replay records: its start and its input.
    for (const auto& [value, name] : {std::pair{&o.weapon, "--weapon"}, std::pair{&o.stage, "--stage"}})
        if (!value->empty() && (!o.record.empty() || !o.replay.empty())) {
            error = std::string(name) +
                    " is not part of a replay's recorded run; it cannot go with --record or --replay";
            return std::nullopt;
        }
    if (o.headless && !o.screenshot.empty()) {
        error = "--screenshot needs a window; it cannot be used with --headless";
        return std::nullopt;
    }
    // A replay runs its recorded number of frames unless --frames cuts it short.
    if (o.headless && o.frames < 0 && o.replay.empty()) o.frames = 600;
    return o;
}

}  // namespace rt
