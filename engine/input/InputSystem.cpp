#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/ReplayWriter.h"
#include "engine/scene/World.h"

namespace rt {

InputSystem::InputSystem(std::unique_ptr<InputSource> source) : source_(std::move(source)) {
    events_.reserve(64);
    deferredUps_.reserve(16);
    touches_.reserve(16);
}

void InputSystem::PollInput(World& world) {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
    pointerDown_ = pointerUp_ = false;
    pause_ = fullscreen_ = screenshot_ = quit_ = false;
    focusLost_ = focusGained_ = background_ = false;

    events_.clear();
    // Releases held back from the last frame come first.
    events_.swap(deferredUps_);
    // Step 1 runs before the clock advances: the frame being polled is the next one.
    const int64_t frame = world.clock.frameCount + 1;
    const size_t first = events_.size();
    source_->Poll(frame, events_);
    if (recorder_) Record(frame, first);
    for (const auto& e : events_) Apply(e);
}

void InputSystem::Record(int64_t frame, size_t first) {
    for (size_t i = first; i < events_.size(); ++i) {
        InputEvent& e = events_[i];
        bool pointer = e.type == InputEventType::PointerDown || e.type == InputEventType::PointerMove ||
                       e.type == InputEventType::PointerUp;
        if (pointer) {
            Vec2 p = ToPixels(e);
            e.position = {p.x / screenSize_.x, p.y / screenSize_.y};
            e.normalized = true;
            e.fromTop = false;
        }
        recorder_->Event(frame, e);
    }
}

Vec2 InputSystem::ToPixels(const InputEvent& e) const {
    Vec2 p = e.normalized ? Vec2{e.position.x * screenSize_.x, e.position.y * screenSize_.y} : e.position;
    if (e.fromTop) p.y = screenSize_.y - p.y;
    return p;
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown:
            ContactDown(e.pointerId, ToPixels(e));
            break;
        case InputEventType::PointerMove:
            ContactMove(e.pointerId, ToPixels(e));
            break;
        case InputEventType::PointerUp:
            ContactUp(e.pointerId, ToPixels(e));
            break;
        case InputEventType::SidePress:
        case InputEventType::SideRelease: {
            int side = e.side < 0 ? -1 : 1;
            Vec2 at{screenSize_.x * (side < 0 ? 0.25f : 0.75f), screenSize_.y * 0.5f};
            if (e.type == InputEventType::SidePress)
                ContactDown(KeyPointerId(side), at);
            else
                ContactUp(KeyPointerId(side), at);
            break;
        }
        case InputEventType::Pause:
            pause_ = true;
            break;
        case InputEventType::FullscreenToggle:
            fullscreen_ = true;
            break;
        case InputEventType::Screenshot:
            screenshot_ = true;
            break;
        case InputEventType::Quit:
            quit_ = true;
            break;
        case InputEventType::FocusLost:
            focusLost_ = true;
            break;
        case InputEventType::FocusGained:
            focusGained_ = true;
            break;
        case InputEventType::Background:
            background_ = true;
            break;
    }
}

Touch* InputSystem::FindTouch(int id) {
    for (auto& t : touches_)
        if (t.id == id && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

void InputSystem::ContactDown(int id, Vec2 position) {
    if (FindTouch(id)) return;  // a repeated down of a held contact is not a new press
    touches_.push_back({id, position, TouchPhase::Began});
    // The game takes at most one primary press a frame: the first one.
    if (hasPrimary_ || pointerDown_) return;
    hasPrimary_ = true;
    primaryId_ = id;
    pointerDown_ = pointerHeld_ = true;
    pointerPosition_ = position;
}

void InputSystem::ContactMove(int id, Vec2 position) {
    if (Touch* t = FindTouch(id)) {
        t->position = position;
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    }
    // The mouse moves the pointer while hovering as well.
    bool isPrimary = hasPrimary_ && primaryId_ == id;
    if (isPrimary || (!hasPrimary_ && id == kMousePointerId)) pointerPosition_ = position;
}

void InputSystem::ContactUp(int id, Vec2 position) {
    Touch* t = FindTouch(id);
    if (!t) return;
    // A contact that began this frame ends in the next one, so its press is always seen.
    if (t->phase == TouchPhase::Began) {
        deferredUps_.push_back(PointerEvent(InputEventType::PointerUp, id, position));
        return;
    }
    t->position = position;
    t->phase = TouchPhase::Ended;
    if (!hasPrimary_ || primaryId_ != id) return;
    hasPrimary_ = false;
    pointerHeld_ = false;
    pointerUp_ = true;
    // A mapped key releases where it pressed; a real pointer reports where it let go.
    if (!IsKeyPointerId(id)) pointerPosition_ = position;
}

}  // namespace rt
