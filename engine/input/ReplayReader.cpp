/*
 * Turns a replay's text into a Replay, or into one error message. LoadReplay reads the file and
 * passes it to ParseReplay, which cuts it into lines and feeds them in order to a Reader; the
 * Reader splits each line with Words and checks numbers with Integer and Real. The order of lines
 * matters: the format line, then header lines, then frame lines whose numbers never go down, then
 * "end". Trouble is reported by throwing Failure, which ParseReplay catches and gives a line
 * number, so no partly read replay gets out.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/input/Replay.h"

namespace rt {

namespace {

// Bounds that no real recording comes near; beyond them the file is damaged, not long.
constexpr int64_t kMaxFrames = 100'000'000;  // some eleven days at 100 frames a second
constexpr size_t kMaxFileBytes = 256u << 20;
constexpr size_t kMaxStoreEntries = 100'000;
constexpr float kMaxScreen = 16384;
constexpr double kMaxFrameSeconds = 3600;

struct Failure {
    std::string what;
};

// The words of one line, read left to right.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    bool Done() {
        SkipSpaces();
        return rest_.empty();
    }
    std::string_view Next(const char* what) {
        SkipSpaces();
        if (rest_.empty()) throw Failure{std::string("missing ") + what};
        size_t end = rest_.find_first_of(" \t");
        std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(word.size());
        return word;
    }
    // Everything after the one space that ends the previous word.
    std::string_view Rest() {
        // Only one separator is dropped, so further spaces belong to the value. With nothing left
        // the result is empty, which makes an empty text value legal.
        if (!rest_.empty()) rest_.remove_prefix(1);
        std::string_view all = rest_;
        rest_ = {};
        return all;
    }
    // Catches extra words, so "seed 5 6" fails instead of quietly losing the 6.
    void ExpectEnd() {
        if (!Done()) throw Failure{"unexpected \"" + std::string(Next("")) + "\" at the end of the line"};
    }

private:
    void SkipSpaces() {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

template <class T>
std::string Text(T value) {
    char text[48];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The whole word has to be the number: "12x" stops early and fails, and a value too big for T sets
// ec. T comes from min and max, so both must have the same type.
template <class T>
T Integer(std::string_view word, const char* what, T min, T max) {
    T value{};
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < min || value > max)
        throw Failure{std::string(what) + " must be a whole number from " + Text(min) + " to " + Text(max) +
                      ", not \"" + std::string(word) + "\""};
    return value;
}

template <class T>
T Real(std::string_view word, const char* what, T min, T max) {
    T value{};
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also accepts "nan" and "inf". NaN would pass both range tests, since comparisons
    // with it are false, so isfinite has to refuse it.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < min ||
        value > max)
        throw Failure{std::string(what) + " must be a number from " + Text(min) + " to " + Text(max) +
                      ", not \"" + std::string(word) + "\""};
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes the writer's \xHH escapes.
std::string Unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // The length is tested first, so a backslash near the end reads nothing past the text.
        // "\x41" gives 4 and 1, hence 4 * 16 + 1 = 65, an "A".
        int high = i + 3 < text.size() && text[i + 1] == 'x' ? HexDigit(text[i + 2]) : -1;
        int low = high >= 0 ? HexDigit(text[i + 3]) : -1;
        if (low < 0) throw Failure{"a backslash must start \\xHH (two hex digits)"};
        out += static_cast<char>(high * 16 + low);
        i += 3;
    }
    return out;
}

int Side(std::string_view word) {
    if (word == "left") return -1;
    if (word == "right") return 1;
    throw Failure{"a key is left or right, not \"" + std::string(word) + "\""};
}

Vec2 ScreenPixels(Words& words) {
    float w = Real(words.Next("the screen width"), "the screen width", 1.f, kMaxScreen);
    float h = Real(words.Next("the screen height"), "the screen height", 1.f, kMaxScreen);
    return {w, h};
}

// Takes the lines one at a time and tracks which part of the file it is in through sawMagic_,
// sawFrame_ and ended_. After a Failure, replay may be half filled and must not be used.
class Reader {
public:
    Replay replay;

    void Line(std::string_view line) {
        if (line.find('\0') != std::string_view::npos) throw Failure{"not text (a zero byte)"};
        Words words(line);
        // Blank lines and lines with # in the first column are skipped anywhere, even before the
        // format line or after "end". Done is asked first because front needs a line that is not
        // empty.
        if (words.Done() || line.front() == '#') return;
        if (!sawMagic_) return Magic(words);
        if (ended_) throw Failure{"nothing may follow the \"end\" line"};
        std::string_view first = words.Next("a word");
        if (first == "end") return End(words);
        // A digit marks a frame line; other words are header keys, allowed only until the first
        // frame line.
        if (!first.empty() && first.front() >= '0' && first.front() <= '9') return FrameLine(first, words);
        if (sawFrame_) throw Failure{"\"" + std::string(first) + "\" belongs before the first frame line"};
        HeaderLine(first, words);
    }

    bool Ended() const { return ended_; }
    bool Started() const { return sawMagic_; }

private:
    void Magic(Words& words) {
        if (words.Next("") != "railtop-replay")
            throw Failure{"not a replay (the first line is \"railtop-replay 1\")"};
        int version = Integer(words.Next("the format version"), "the format version", 1,
                              std::numeric_limits<int>::max());
        if (version > kReplayVersion)
            throw Failure{"format version " + std::to_string(version) + " is newer than this game reads (" +
                          std::to_string(kReplayVersion) + "); a newer game recorded it"};
        words.ExpectEnd();
        sawMagic_ = true;
    }

    // A repeated key overwrites the earlier value, except for store lines, which add up. A key
    // left out keeps the default from ReplayStart.
    void HeaderLine(std::string_view key, Words& words) {
        ReplayStart& start = replay.start;
        if (key == "game") {
            start.game = Unescaped(words.Rest());
            return;
        }
        if (key == "seed") {
            start.seed = Integer(words.Next("the seed"), "the seed", uint64_t{0},
                                 std::numeric_limits<uint64_t>::max());
        } else if (key == "clock") {
            std::string_view text = words.Rest();
            auto date = ParseLocalDate(text);
            if (!date)
                throw Failure{"the clock is \"YYYY-MM-DD HH:MM:SS\", not \"" + std::string(text) + "\""};
            start.date = *date;
            return;
        } else if (key == "device") {
            std::string_view id = words.Next("the device id");
            bool hex = id.size() == 32;
            for (char c : id) hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
            if (!hex) throw Failure{"the device id is 32 lowercase hex digits"};
            start.device = std::string(id);
        } else if (key == "screen") {
            start.screen = ScreenPixels(words);
        } else if (key == "store") {
            return Store(words);
        } else {
            throw Failure{"unknown line \"" + std::string(key) + "\""};
        }
        words.ExpectEnd();
    }

    void Store(Words& words) {
        if (replay.start.store.size() >= kMaxStoreEntries) throw Failure{"too many store values"};
        std::string_view type = words.Next("the value's type (int, float or text)");
        // The key is a single word, so a space inside it has to be written as an escape: "a\x20b"
        // becomes "a b".
        std::string key = Unescaped(words.Next("the key"));
        StoreEntry entry{key, 0};
        if (type == "int") {
            entry.value = Integer(words.Next("the value"), "an int", std::numeric_limits<int32_t>::min(),
                                  std::numeric_limits<int32_t>::max());
        } else if (type == "float") {
            entry.value = Real(words.Next("the value"), "a float", std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::max());
        } else if (type == "text") {
            entry.value = Unescaped(words.Rest());
        } else {
            throw Failure{"a store value is int, float or text, not \"" + std::string(type) + "\""};
        }
        // For text, Rest has already emptied the line, so this can fail only for int and float.
        words.ExpectEnd();
        replay.start.store.push_back(std::move(entry));
    }

    // Equal numbers are fine, since a frame may have several lines; a lower one is an error.
    // Setting sawFrame_ closes the header.
    int64_t FrameNumber(std::string_view word) {
        int64_t frame = Integer(word, "a frame number", int64_t{1}, kMaxFrames);
        if (frame < lastFrame_)
            throw Failure{"frame " + std::to_string(frame) + " comes after frame " +
                          std::to_string(lastFrame_)};
        lastFrame_ = frame;
        sawFrame_ = true;
        return frame;
    }

    void FrameLine(std::string_view number, Words& words) {
        const int64_t frame = FrameNumber(number);
        std::string_view what = words.Next("an event");
        // The frame given may be later than the line's own, so events can be out of order until
        // ParseReplay sorts them.
        auto add = [&](int64_t at, InputEvent e) { replay.events.push_back({at, e}); };
        if (what == "dt") {
            replay.frameTimes.push_back(
                {frame, Real(words.Next("the frame time"), "a frame time", 0.0, kMaxFrameSeconds)});
        } else if (what == "screen") {
            replay.screenSizes.push_back({frame, ScreenPixels(words)});
        } else if (what == "press" || what == "move" || what == "release" || what == "tap") {
            // Fractions of the screen, but not held to 0 to 1, so a drag may run past the edge.
            float x = Real(words.Next("x"), "x", -10.f, 10.f);
            float y = Real(words.Next("y"), "y", -10.f, 10.f);
            int id = kMousePointerId;
            if (!words.Done()) {
                if (words.Next("") != "touch") throw Failure{"a pointer is the mouse or \"touch N\""};
                // Touch ids are never negative, which keeps them apart from the mouse's -1 and the
                // keys' -2 and -3.
                id = Integer(words.Next("the touch id"), "a touch id", 0, (1 << 30) - 1);
            }
            auto pointer = [&](InputEventType type) { return PointerEvent(type, id, {x, y}, true); };
            if (what == "press" || what == "tap") add(frame, pointer(InputEventType::PointerDown));
            if (what == "move") add(frame, pointer(InputEventType::PointerMove));
            if (what == "release") add(frame, pointer(InputEventType::PointerUp));
            // A tap is short for a press and a release one frame later: on frame 7 it adds a down
            // at 7 and an up at 8.
            if (what == "tap") add(frame + 1, pointer(InputEventType::PointerUp));
        } else if (what == "key" || what == "keydown" || what == "keyup") {
            int side = Side(words.Next("left or right"));
            if (what != "keyup") add(frame, SignalEvent(InputEventType::SidePress, side));
            if (what == "key") add(frame + 1, SignalEvent(InputEventType::SideRelease, side));
            if (what == "keyup") add(frame, SignalEvent(InputEventType::SideRelease, side));
        } else if (what == "pause") {
            add(frame, SignalEvent(InputEventType::Pause));
        } else if (what == "background") {
            add(frame, SignalEvent(InputEventType::Background));
        } else if (what == "focus") {
            std::string_view how = words.Next("lost or gained");
            if (how != "lost" && how != "gained") throw Failure{"focus is lost or gained"};
            add(frame, SignalEvent(how == "lost" ? InputEventType::FocusLost : InputEventType::FocusGained));
        } else {
            throw Failure{"unknown event \"" + std::string(what) + "\""};
        }
        words.ExpectEnd();
    }

    void End(Words& words) {
        replay.frameCount = Integer(words.Next("the frame count"), "the frame count", int64_t{0}, kMaxFrames);
        // lastFrame_ holds the lines' own numbers, so a tap on frame 5 may be followed by "end 5"
        // although its release is for frame 6. A run without frame lines may end at 0.
        if (replay.frameCount < lastFrame_)
            throw Failure{"the run ends at frame " + std::to_string(replay.frameCount) +
                          " before its frame " + std::to_string(lastFrame_)};
        words.ExpectEnd();
        ended_ = true;
    }

    bool sawMagic_ = false, sawFrame_ = false, ended_ = false;
    int64_t lastFrame_ = 0;
};

}  // namespace

ParsedReplay ParseReplay(std::string_view text) {
    Reader reader;
    size_t lineNumber = 0;
    try {
        while (!text.empty()) {
            ++lineNumber;
            size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            // With no newline left this takes the rest, so a last line without one is still read.
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            reader.Line(line);
        }
        ++lineNumber;
        if (!reader.Started()) throw Failure{"not a replay (empty)"};
        if (!reader.Ended()) throw Failure{"the file ends before its \"end\" line (cut short?)"};
    } catch (const Failure& f) {
        return {std::nullopt, "line " + std::to_string(lineNumber) + ": " + f.what};
    }
    // A tap's or key's release lands in the next frame, behind what that frame's lines add.
    std::stable_sort(reader.replay.events.begin(), reader.replay.events.end(),
                     [](const Replay::Event& a, const Replay::Event& b) { return a.frame < b.frame; });
    // Within a frame the sort keeps the order of adding. A tap and a move on frame 5, then a press
    // on frame 6, come out as down, move, release, press.
    return {std::move(reader.replay), {}};
}

ParsedReplay LoadReplay(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot be opened"};
    std::string text;
    char buffer[1 << 16];
    // The last block is usually short: read then fails, but gcount still counts its bytes, so they
    // are kept. The next read gets 0 and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Checked after each block, so an oversized file is given up early rather than read whole.
        if (text.size() > kMaxFileBytes) return {std::nullopt, "is larger than any replay (over 256 MB)"};
    }
    if (in.bad()) return {std::nullopt, "cannot be read"};
    return ParseReplay(text);
}

}  // namespace rt
