/*
 * Covers the text format of recorded runs from both ends. One test writes a run and parses it
 * back, comparing start state, frame times, screen sizes and events. Another parses hand-written
 * lines and plays them through the input source and the timeline, which look things up by frame
 * number. The rest feed in damaged text or a missing file and expect an error message in place of
 * a replay.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/input/Replay.h"
#include "engine/input/ReplayInputSource.h"
#include "engine/input/ReplayWriter.h"

namespace rt {

namespace {

const std::string kHeader = "railtop-replay 1\nseed 4\n";

// Turns an event into text so that all its fields compare at once and print readably on failure.
// Streams show six significant digits by default, so exact coordinates need a check of their own.
std::string Event(const InputEvent& e) {
    std::ostringstream out;
    out << static_cast<int>(e.type) << " " << e.pointerId << " " << e.position.x << " " << e.position.y << " "
        << e.side;
    return out.str();
}

}  // namespace

TEST(ReplayFile, WhatIsWrittenReadsBackExactly) {
    ReplayStart start;
    start.game = "1.2 beta";
    // The largest 64-bit unsigned value, which a signed or floating-point parse would not keep.
    start.seed = 18446744073709551615ull;
    start.date = *ParseLocalDate("2026-12-24 18:30:05");
    start.device = "0123456789abcdef0123456789abcdef";
    start.screen = {1920, 1080};
    // The texts hold what a line-based format could lose: a space in a key, a line break, a
    // backslash, a trailing space and an empty value.
    start.store = {{"coins", 250},
                   {"volume", 0.1f},
                   {"name with space", std::string("line\nbreak\\ and a last space ")},
                   {"empty", std::string()}};
    std::ostringstream text;
    ReplayWriter writer(text);
    writer.Start(start);
    writer.Frame(1, 1.0 / 60, {1920, 1080});  // the defaults: nothing written
    writer.Event(1, PointerEvent(InputEventType::PointerDown, kMousePointerId, {1.f / 3, 0.7f}, true));
    // Five events are passed to the writer, but only four are expected back because this one is
    // left out.
    writer.Event(1, SignalEvent(InputEventType::Quit));  // the window's, not the run's
    writer.Frame(2, 0.0171234567891, {1920, 1080});
    writer.Event(2, PointerEvent(InputEventType::PointerMove, 7, {0.25f, -0.01f}, true));
    // Repeats the frame time of frame 2 and changes only the size. Only changes are stored, so the
    // replay ends up with one frame time entry and one screen size entry.
    writer.Frame(3, 0.0171234567891, {800, 600});
    writer.Event(3, SignalEvent(InputEventType::SidePress, -1));
    writer.Event(3, SignalEvent(InputEventType::FocusLost));
    // Frames 4 and 5 have no lines of their own; the end line alone gives the length of the run.
    writer.End(5);

    ParsedReplay parsed = ParseReplay(text.str());
    ASSERT_TRUE(parsed.replay) << parsed.error << "\n" << text.str();
    const Replay& r = *parsed.replay;
    EXPECT_EQ(r.start.game, start.game);
    EXPECT_EQ(r.start.seed, start.seed);
    EXPECT_EQ(r.start.date, start.date);
    EXPECT_EQ(r.start.device, start.device);
    EXPECT_EQ(r.start.screen.x, 1920);
    ASSERT_EQ(r.start.store.size(), start.store.size());
    for (size_t i = 0; i < start.store.size(); ++i) {
        EXPECT_EQ(r.start.store[i].key, start.store[i].key);
        EXPECT_EQ(r.start.store[i].value, start.store[i].value) << start.store[i].key;
    }
    ASSERT_EQ(r.frameTimes.size(), 1u);
    EXPECT_EQ(r.frameTimes[0].frame, 2);
    EXPECT_EQ(r.frameTimes[0].seconds, 0.0171234567891);  // bit for bit
    ASSERT_EQ(r.screenSizes.size(), 1u);
    EXPECT_EQ(r.screenSizes[0].frame, 3);
    EXPECT_EQ(r.screenSizes[0].pixels.y, 600);
    ASSERT_EQ(r.events.size(), 4u);
    EXPECT_EQ(Event(r.events[0].event),
              Event(PointerEvent(InputEventType::PointerDown, kMousePointerId, {1.f / 3, 0.7f}, true)));
    // A third has no exact decimal form, so this equality shows that enough digits were written to
    // restore the same float.
    EXPECT_EQ(r.events[0].event.position.x, 1.f / 3);
    EXPECT_EQ(Event(r.events[1].event),
              Event(PointerEvent(InputEventType::PointerMove, 7, {0.25f, -0.01f}, true)));
    EXPECT_EQ(Event(r.events[2].event), Event(SignalEvent(InputEventType::SidePress, -1)));
    EXPECT_EQ(r.events[3].event.type, InputEventType::FocusLost);
    EXPECT_EQ(r.frameCount, 5);
}

TEST(ReplayFile, HandWrittenShortFormsAndTheTimeline) {
    // Comments and blank lines are skipped and a Windows line ending is accepted. The tap and key
    // lines each stand for a press in frame 10 and a release in frame 11.
    ParsedReplay parsed = ParseReplay(kHeader +
                                      "# a comment\n"
                                      "\n"
                                      "10 tap 0.5 0.16\r\n"
                                      "10 key right\n"
                                      "20 dt 0.5\n"
                                      "30 screen 640 480\n"
                                      "end 40\n");
    ASSERT_TRUE(parsed.replay) << parsed.error;
    const Replay& r = *parsed.replay;
    EXPECT_EQ(r.start.screen.x, 1280);  // the default screen
    ReplayInputSource source(r);
    std::vector<InputEvent> seen;
    source.Poll(10, seen);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, InputEventType::PointerDown);
    EXPECT_EQ(seen[1].type, InputEventType::SidePress);
    seen.clear();
    source.Poll(11, seen);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, InputEventType::PointerUp);
    EXPECT_EQ(seen[1].type, InputEventType::SideRelease);

    ReplayTimeline timeline(r);
    // Frame 19 is just before the dt line, so the default still applies; frame 20 is the first to
    // use 0.5.
    timeline.Advance(19);
    EXPECT_EQ(timeline.FrameTime(), kReplayDefaultFrameTime);
    timeline.Advance(20);
    EXPECT_EQ(timeline.FrameTime(), 0.5);
    EXPECT_EQ(timeline.ScreenSize().x, 1280);
    // Jumps over frame 30, where the size changes. The timeline must apply changes it has passed,
    // not just those of the exact frame.
    timeline.Advance(35);
    EXPECT_EQ(timeline.ScreenSize().x, 640);
}

TEST(ReplayFile, DamagedFilesAreRefusedWithTheLineThatIsWrong) {
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* says;
    };
    // Three hundred nines overflow every built-in integer type, so the parser has to notice the
    // overflow itself.
    const std::string huge(300, '9');
    const Case cases[] = {
        {"empty", "", 1, "not a replay"},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), 1, "not a replay"},
        {"zero byte in a line", kHeader + std::string("5 key le\0ft\n", 12), 3, "zero byte"},
        {"newer version", "railtop-replay 2\nend 1\n", 1, "newer"},
        {"version not a number", "railtop-replay one\n", 1, "format version"},
        {"truncated, no end line", kHeader + "5 key left\n6 press 0.5", 4, "missing y"},
        {"truncated at a line's end", kHeader + "5 key left\n", 4, "ends before"},
        {"frame going backwards", kHeader + "5 key left\n4 key right\nend 9\n", 4, "comes after frame 5"},
        {"unknown event", kHeader + "5 jump\nend 9\n", 3, "unknown event \"jump\""},
        {"unknown header line", "railtop-replay 1\ncolour red\nend 1\n", 2, "unknown line"},
        {"header after frames", kHeader + "5 key left\nseed 3\nend 9\n", 4, "before the first frame"},
        {"huge frame count", kHeader + "end 99999999999\n", 3, "frame count"},
        {"count overflowing", kHeader + "end " + huge + "\n", 3, "frame count"},
        {"huge frame number", kHeader + "9999999999 key left\n", 3, "frame number"},
        {"end before its frames", kHeader + "50 key left\nend 10\n", 4, "ends at frame 10"},
        {"anything after the end", kHeader + "end 10\n11 key left\n", 4, "nothing may follow"},
        {"huge screen", kHeader + "3 screen 99999999 2\nend 9\n", 3, "screen width"},
        {"negative frame time", kHeader + "3 dt -0.1\nend 9\n", 3, "frame time"},
        {"frame time not a number", kHeader + "3 dt nan\nend 9\n", 3, "frame time"},
        {"position not a number", kHeader + "3 press inf 0.5\nend 9\n", 3, "x must be"},
        {"bad side", kHeader + "3 key up\nend 9\n", 3, "left or right"},
        {"extra words", kHeader + "3 pause now\nend 9\n", 3, "unexpected \"now\""},
        {"bad touch", kHeader + "3 press 0.5 0.5 finger 2\nend 9\n", 3, "touch N"},
        {"bad escape", kHeader + "store text k a\\q\nend 9\n", 3, "\\xHH"},
        {"store int too large", kHeader + "store int coins 2147483648\nend 9\n", 3, "an int"},
        {"store of unknown type", kHeader + "store bool sound true\nend 9\n", 3, "int, float or text"},
        {"bad device id", kHeader + "device ../../etc\nend 9\n", 3, "device id"},
        {"bad clock", kHeader + "clock yesterday\nend 9\n", 3, "clock"},
    };
    for (const Case& c : cases) {
        ParsedReplay parsed = ParseReplay(c.text);
        EXPECT_FALSE(parsed.replay) << c.name;
        EXPECT_EQ(parsed.error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u)
            << c.name << ": " << parsed.error;
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << c.name << ": " << parsed.error;
        // The message must stay on one line even when the damaged text it describes contains line
        // breaks.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << c.name << ": one line";
    }
}

TEST(ReplayFile, AMissingFileIsAnErrorNotACrash) {
    ParsedReplay parsed = LoadReplay("/nonexistent/run.replay");
    // A file that can't be opened is reported the same way as bad text: no replay, and an error
    // that isn't empty.
    EXPECT_FALSE(parsed.replay);
    EXPECT_FALSE(parsed.error.empty());
}

}  // namespace rt
