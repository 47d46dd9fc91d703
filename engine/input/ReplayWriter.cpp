/*
 * Turns a run's starting state, frame times and input events into lines of text on a stream the
 * caller owns. Start comes first, then Frame and Event as the run goes on, and End closes the
 * text. Start and Frame share the last known frame time and screen size, which Frame compares with
 * the new ones to decide what to write.
 */
#include "engine/input/ReplayWriter.h"

#include <charconv>
#include <string>

namespace rt {

namespace {

// Shortest text that reads back to the very same number.
template <class T>
std::string Number(T value) {
    // A double needs at most 24 characters in this form, as in -2.2250738585072014e-308, so 32 are
    // enough. to_chars adds no terminator, hence the end pointer.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Backslash, control bytes and a last space as \xHH, so one line holds any key or text.
std::string Escaped(std::string_view text, bool escapeSpaces) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so bytes from 0x80 up, as in UTF-8 text, pass through instead of counting as
        // negative control bytes.
        unsigned char c = static_cast<unsigned char>(text[i]);
        // With escapeSpaces off, "a b " becomes "a b\x20"; with it on, "a b" becomes "a\x20b".
        bool space = c == ' ' && (escapeSpaces || i + 1 == text.size());
        if (c < 0x20 || c == 0x7f || c == '\\' || space) {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

const char* SideName(int side) { return side < 0 ? "left" : "right"; }

}  // namespace

bool IsReplayedEvent(InputEventType type) {
    switch (type) {
        case InputEventType::FullscreenToggle:
        case InputEventType::Quit:
        case InputEventType::Screenshot:
            return false;
        // A new event type counts as replayed here, but Event writes nothing for it until it gets
        // a case there.
        default:
            return true;
    }
}

void ReplayWriter::Start(const ReplayStart& start) {
    out_ << "railtop-replay " << kReplayVersion << "\n";
    if (!start.game.empty()) out_ << "game " << Escaped(start.game, false) << "\n";
    out_ << "seed " << start.seed << "\n";
    out_ << "clock " << FormatLocalDate(start.date) << "\n";
    if (!start.device.empty()) out_ << "device " << start.device << "\n";
    out_ << "screen " << Number(start.screen.x) << " " << Number(start.screen.y) << "\n";
    for (const StoreEntry& entry : start.store) {
        // A value follows the key on the same line, so spaces inside the key are escaped too.
        std::string key = Escaped(entry.key, true);
        if (auto* i = std::get_if<int32_t>(&entry.value))
            out_ << "store int " << key << " " << *i << "\n";
        else if (auto* f = std::get_if<float>(&entry.value))
            out_ << "store float " << key << " " << Number(*f) << "\n";
        else
            out_ << "store text " << key << " " << Escaped(std::get<std::string>(entry.value), false) << "\n";
    }
    // The first Frame is compared with these, so a run that starts at the default frame time and
    // this screen size writes no line for it.
    seconds_ = kReplayDefaultFrameTime;
    screen_ = start.screen;
}

void ReplayWriter::Frame(int64_t frame, double seconds, Vec2 screen) {
    if (seconds != seconds_) out_ << frame << " dt " << Number(seconds) << "\n";
    if (screen.x != screen_.x || screen.y != screen_.y)
        out_ << frame << " screen " << Number(screen.x) << " " << Number(screen.y) << "\n";
    seconds_ = seconds;
    screen_ = screen;
}

void ReplayWriter::Event(int64_t frame, const InputEvent& e) {
    auto pointer = [&](const char* verb) {
        out_ << frame << " " << verb << " " << Number(e.position.x) << " " << Number(e.position.y);
        // A touch reads "12 press 0.25 0.5 touch 3"; a negative id leaves the last two words out.
        if (e.pointerId >= 0) out_ << " touch " << e.pointerId;
        out_ << "\n";
    };
    switch (e.type) {
        case InputEventType::PointerDown:
            pointer("press");
            break;
        case InputEventType::PointerMove:
            pointer("move");
            break;
        case InputEventType::PointerUp:
            pointer("release");
            break;
        case InputEventType::SidePress:
            out_ << frame << " keydown " << SideName(e.side) << "\n";
            break;
        case InputEventType::SideRelease:
            out_ << frame << " keyup " << SideName(e.side) << "\n";
            break;
        case InputEventType::Pause:
            out_ << frame << " pause\n";
            break;
        case InputEventType::FocusLost:
            out_ << frame << " focus lost\n";
            break;
        case InputEventType::FocusGained:
            out_ << frame << " focus gained\n";
            break;
        case InputEventType::Background:
            out_ << frame << " background\n";
            break;
        case InputEventType::FullscreenToggle:
        case InputEventType::Quit:
        case InputEventType::Screenshot:
            break;
    }
}

void ReplayWriter::End(int64_t frameCount) { out_ << "end " << frameCount << "\n" << std::flush; }

}  // namespace rt
