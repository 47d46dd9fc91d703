#pragma once

#include "engine/util/Vec.h"

namespace rt {

// One thing that happened to the input devices, in a device-neutral form. Sources turn their
// devices' events into these; the InputSystem folds them into the frame's state.
enum class InputEventType {
    PointerDown,  // a mouse button or finger touched, at position
    PointerMove,
    PointerUp,
    SidePress,  // a key or gamepad button mapped onto a screen side (side -1 or +1)
    SideRelease,
    Pause,
    FullscreenToggle,
    Screenshot,
    Quit,
    FocusLost,
    FocusGained,
    Background,
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    int pointerId = 0;        // kMousePointerId for the mouse, else a touch's id
    Vec2 position;            // pixels from the bottom-left, y up, unless the flags say otherwise
    bool normalized = false;  // position is in [0, 1] of the screen (touch screens)
    bool fromTop = false;     // y is measured down from the top edge (window coordinates)
    int side = 0;             // SidePress / SideRelease
};

inline InputEvent PointerEvent(InputEventType type, int pointerId, Vec2 position, bool normalized = false,
                               bool fromTop = false) {
    InputEvent e;
    e.type = type;
    e.pointerId = pointerId;
    e.position = position;
    e.normalized = normalized;
    e.fromTop = fromTop;
    return e;
}
// Pause, Quit, focus and the other events that carry nothing; a side for SidePress/SideRelease.
inline InputEvent SignalEvent(InputEventType type, int side = 0) {
    InputEvent e;
    e.type = type;
    e.side = side;
    return e;
}

constexpr int kMousePointerId = -1;
// Mapped key presses are contacts too, one per side, so holding both sides is two contacts.
constexpr int KeyPointerId(int side) { return side < 0 ? -2 : -3; }
constexpr bool IsKeyPointerId(int id) { return id <= -2; }

}  // namespace rt
