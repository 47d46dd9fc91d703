/*
 * Translates SDL's events into the engine's InputEvents. Poll drains SDL's queue through
 * HandleEvent, which sorts the events by device and uses small helpers to append to pending_; Poll
 * then hands pending_ to the caller in order of arrival. HandleEvent may also be called directly,
 * and what it queues waits for the next Poll. Attach and detach events keep the list of open
 * controllers, and the destructor closes what is left.
 */
#include "engine/input/SdlInputSource.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace rt {

namespace {

// Mouse coordinates are window points; the screen is measured in drawable pixels (HiDPI).
Vec2 WindowToPixels(Uint32 windowId, int x, int y) {
    // With a window of 800 x 600 points and 1600 x 1200 pixels, (100, 50) becomes (200, 100). An
    // id of 0 or of no known window leaves the point as it is.
    Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) return p;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (SDL_Renderer* renderer = SDL_GetRenderer(window))
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
    else
        SDL_GL_GetDrawableSize(window, &pw, &ph);
    // A window size of zero would divide by zero, so the point is kept unscaled.
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return p;
    return {p.x * static_cast<float>(pw) / static_cast<float>(w),
            p.y * static_cast<float>(ph) / static_cast<float>(h)};
}

}  // namespace

SdlInputSource::~SdlInputSource() {
    // Must run before the app shuts down SDL's controller support, which frees these handles.
    for (auto* c : controllers_) SDL_GameControllerClose(c);
}

void SdlInputSource::Poll(int64_t /*frame*/, std::vector<InputEvent>& out) {
    // A source fed only through HandleEvent works without SDL running.
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
    }
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void SdlInputSource::PushMouse(InputEventType type, Uint32 windowId, int x, int y) {
    Push(PointerEvent(type, kMousePointerId, WindowToPixels(windowId, x, y), false, true));
}

void SdlInputSource::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            PushMouse(e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
                      e.button.windowID, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Sent with no button held too, so moves can come before any press.
            PushMouse(InputEventType::PointerMove, e.motion.windowID, e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mirror of the mouse check: a touch SDL made from the mouse is dropped, as the
            // mouse event already counts.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            InputEventType type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                                  : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                           : InputEventType::PointerMove;
            // Finger ids are 64-bit and arbitrary; the low bits stay distinct among live touches.
            int id = static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF);
            // SDL gives finger positions as fractions from 0 to 1, so they skip WindowToPixels,
            // and the fourth argument is true where the mouse passes false.
            Push(PointerEvent(type, id, {e.tfinger.x, e.tfinger.y}, true, true));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats its down event; only the first counts, so one hold is one press.
            if (e.key.repeat == 0) Key(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        // Here cdevice.which is a device index, good for opening; in the removed event it is an
        // instance id, so the two cannot be compared.
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                controllers_.push_back(c);
            else
                LogWarning("input: cannot open game controller ", e.cdevice.which, ": ", SDL_GetError());
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](SDL_GameController* c) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which) return false;
                SDL_GameControllerClose(c);
                return true;
            });
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                Push(SignalEvent(InputEventType::FocusLost));
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                Push(SignalEvent(InputEventType::FocusGained));
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                Push(SignalEvent(InputEventType::Quit));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Push(SignalEvent(InputEventType::Background));
            break;
        // Closing the last window makes SDL send this as well as the window's close event, so Quit
        // can be queued twice.
        case SDL_QUIT:
            Push(SignalEvent(InputEventType::Quit));
            break;
        default:
            break;
    }
}

void SdlInputSource::Side(int side, bool down) {
    Push(SignalEvent(down ? InputEventType::SidePress : InputEventType::SideRelease, side));
}

// Scancodes name key positions, so A and D keep their places on any keyboard layout. Left and A
// held together give two presses and two releases of side -1, since each key is reported by
// itself.
void SdlInputSource::Key(SDL_Scancode code, bool down) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            Side(-1, down);
            break;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            Side(1, down);
            break;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // Android's back key
            if (down) Push(SignalEvent(InputEventType::Pause));
            break;
        case SDL_SCANCODE_F11:
            if (down) Push(SignalEvent(InputEventType::FullscreenToggle));
            break;
        case SDL_SCANCODE_F12:
            if (down) Push(SignalEvent(InputEventType::Screenshot));
            break;
        default:
            break;
    }
}

// Buttons of all open controllers count alike, as the controller's id is not passed on. X and B
// are the left and right face buttons in SDL's layout.
void SdlInputSource::ControllerButton(Uint8 button, bool down) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            Side(-1, down);
            break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            Side(1, down);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            if (down) Push(SignalEvent(InputEventType::Pause));
            break;
        default:
            break;
    }
}

}  // namespace rt
