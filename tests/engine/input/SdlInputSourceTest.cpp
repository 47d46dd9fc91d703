/*
 * Checks how hand-built SDL events turn into the engine's InputEvent records. Small helpers build
 * keyboard and controller events, and Feed passes a list of events to a fresh SdlInputSource and
 * returns what a single Poll hands out. Because each Feed call has its own source, no held key or
 * pointer carries over from one case to the next. The tests compare the results by position, so
 * the order of events is checked along with their contents.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/SdlInputSource.h"

namespace rt {

namespace {

// SDL sets repeat to a nonzero value on the key-down events it sends while a key is held; 0 stands
// for a fresh press.
SDL_Event KeyEvent(SDL_Scancode code, bool down, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event PadEvent(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// All events go in before the one Poll, so an event the source ignores simply leaves no entry in
// the result.
std::vector<InputEvent> Feed(std::initializer_list<SDL_Event> events) {
    SdlInputSource source;
    for (const auto& e : events) source.HandleEvent(e);
    std::vector<InputEvent> out;
    source.Poll(1, out);
    return out;
}

TEST(SdlInputSourceTest, KeysAndButtonsMapOntoSides) {
    struct Case {
        SDL_Event event;
        InputEventType type;
        int side;
    };
    // side is -1 for left, 1 for right and 0 for events that belong to neither. The release rows,
    // D and pad button B, arrive without a press before them and must still come out with their
    // side.
    std::vector<Case> cases{
        {KeyEvent(SDL_SCANCODE_LEFT, true), InputEventType::SidePress, -1},
        {KeyEvent(SDL_SCANCODE_A, true), InputEventType::SidePress, -1},
        {KeyEvent(SDL_SCANCODE_RIGHT, true), InputEventType::SidePress, 1},
        {KeyEvent(SDL_SCANCODE_D, false), InputEventType::SideRelease, 1},
        {PadEvent(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true), InputEventType::SidePress, -1},
        {PadEvent(SDL_CONTROLLER_BUTTON_X, true), InputEventType::SidePress, -1},
        {PadEvent(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true), InputEventType::SidePress, 1},
        {PadEvent(SDL_CONTROLLER_BUTTON_B, false), InputEventType::SideRelease, 1},
        {KeyEvent(SDL_SCANCODE_ESCAPE, true), InputEventType::Pause, 0},
        {PadEvent(SDL_CONTROLLER_BUTTON_START, true), InputEventType::Pause, 0},
        {KeyEvent(SDL_SCANCODE_F11, true), InputEventType::FullscreenToggle, 0},
        {KeyEvent(SDL_SCANCODE_F12, true), InputEventType::Screenshot, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        auto out = Feed({cases[i].event});
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, cases[i].type);
        EXPECT_EQ(out[0].side, cases[i].side);
    }
}

TEST(SdlInputSourceTest, RepeatsAndUnmappedKeysAreIgnored) {
    // Nothing may come out of a held-key repeat, a key without a mapping, or the release of
    // Escape, whose press alone gives Pause.
    EXPECT_TRUE(Feed({KeyEvent(SDL_SCANCODE_LEFT, true, 1), KeyEvent(SDL_SCANCODE_Q, true),
                      KeyEvent(SDL_SCANCODE_ESCAPE, false)})
                    .empty());
}

TEST(SdlInputSourceTest, TouchesAreNormalisedAndMouseCopiesOfTouchesDropped) {
    // SDL reports finger positions as fractions from 0 to 1, so the result must be marked
    // normalized and keep 0.75 and 0.5 unscaled.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 4;
    finger.tfinger.x = 0.75f;
    finger.tfinger.y = 0.5f;
    // SDL can make mouse events out of touches and marks them with SDL_TOUCH_MOUSEID. The finger
    // event already reports the tap, so passing this one on would deliver it twice; three inputs
    // therefore give two outputs.
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    // Without the touch mark this counts as the real mouse: it gets kMousePointerId and keeps its
    // position of 30, 40.
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONUP;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 30;
    mouse.button.y = 40;
    auto out = Feed({finger, copy, mouse});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, InputEventType::PointerDown);
    EXPECT_TRUE(out[0].normalized && out[0].fromTop);
    EXPECT_EQ(out[0].pointerId, 4);
    EXPECT_EQ(out[0].position, (Vec2{0.75f, 0.5f}));
    EXPECT_EQ(out[1].type, InputEventType::PointerUp);
    EXPECT_EQ(out[1].pointerId, kMousePointerId);
    EXPECT_EQ(out[1].position, (Vec2{30, 40}));
    EXPECT_TRUE(out[1].fromTop);
}

TEST(SdlInputSourceTest, WindowAndAppEventsBecomeFlags) {
    // Window events share one SDL type, so the source has to look at window.event to recognise the
    // loss of focus.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto out = Feed({focus, background, quit});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, InputEventType::FocusLost);
    EXPECT_EQ(out[1].type, InputEventType::Background);
    EXPECT_EQ(out[2].type, InputEventType::Quit);
}

}  // namespace

}  // namespace rt
