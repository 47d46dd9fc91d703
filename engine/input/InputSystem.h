#pragma once

#include <memory>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/scene/WorldSystem.h"
#include "engine/util/Vec.h"

namespace rt {

class ReplayWriter;

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One contact on the screen. The mouse's first button and mapped key presses appear here too
// (ids kMousePointerId, KeyPointerId(side)), so touch-reading code also works on a desktop.
struct Touch {
    int id = 0;
    Vec2 position;  // pixels from the bottom-left, y up
    TouchPhase phase = TouchPhase::Began;
};

// The input of the current frame, polled at frame step 1. Positions are pixels from the
// bottom-left corner of the screen, x right and y up, the camera's screen points. "Down" and "Up" hold only
// for the frame in which they happened; nothing else carries over except what is still held. A contact that
// goes down and up within one frame is released in the next frame, so its press is never lost. Keys and
// gamepad buttons press the screen: Left/A, left shoulder, X and d-pad left press at (width / 4, height / 2);
// Right/D, right shoulder, B and d-pad right at (3 width / 4, height / 2).
class InputSystem final : public WorldSystem {
public:
    explicit InputSystem(std::unique_ptr<InputSource> source);

    void PollInput(World& world) override;

    // The app sets this each frame from the render backend.
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    Vec2 ScreenSize() const { return screenSize_; }

    // The primary pointer: the mouse's first button or the first finger down.
    bool PointerDown() const { return pointerDown_; }  // went down this frame
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerUp() const { return pointerUp_; }  // was released this frame
    Vec2 PointerPosition() const { return pointerPosition_; }
    // The contact that is (or last was) the primary pointer: kMousePointerId, a touch id, or a key's.
    int PointerId() const { return primaryId_; }
    // This frame's primary press came from a key or gamepad button, not the screen.
    bool PointerFromKey() const {
        return IsKeyPointerId(primaryId_) && (pointerDown_ || pointerHeld_ || pointerUp_);
    }

    const std::vector<Touch>& Touches() const { return touches_; }

    bool PauseRequested() const { return pause_; }
    bool FullscreenToggleRequested() const { return fullscreen_; }
    bool ScreenshotRequested() const { return screenshot_; }
    bool QuitRequested() const { return quit_; }
    bool FocusLost() const { return focusLost_; }
    bool FocusGained() const { return focusGained_; }
    bool WentToBackground() const { return background_; }

    InputSource& Source() { return *source_; }

    // Records every event the source gives from now on (null: stop). While recording, pointer
    // positions are turned into fractions of the screen before they are used, exactly as a
    // replay gives them back, so the recorded run and its playback see the same numbers.
    void SetRecorder(ReplayWriter* recorder) { recorder_ = recorder; }

private:
    void Apply(const InputEvent& e);
    void ContactDown(int id, Vec2 position);
    void ContactMove(int id, Vec2 position);
    void ContactUp(int id, Vec2 position);
    Touch* FindTouch(int id);
    Vec2 ToPixels(const InputEvent& e) const;
    void Record(int64_t frame, size_t first);

    std::unique_ptr<InputSource> source_;
    ReplayWriter* recorder_ = nullptr;
    std::vector<InputEvent> events_;
    std::vector<InputEvent> deferredUps_;
    std::vector<Touch> touches_;
    Vec2 screenSize_{1920, 1080};
    Vec2 pointerPosition_;
    int primaryId_ = kMousePointerId;
    bool hasPrimary_ = false;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    bool pause_ = false, fullscreen_ = false, screenshot_ = false, quit_ = false;
    bool focusLost_ = false, focusGained_ = false, background_ = false;
};

}  // namespace rt
