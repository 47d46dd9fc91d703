#pragma once

#include <SDL.h>

#include <vector>

#include "engine/input/InputSource.h"

namespace rt {

// The app's SDL devices: mouse, touch, keyboard, game controllers and window events. This is
// the one place that calls SDL_PollEvent. Game controllers are opened as they are attached;
// the app initialises SDL_INIT_GAMECONTROLLER for them.
class SdlInputSource final : public InputSource {
public:
    SdlInputSource() = default;
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void Poll(int64_t frame, std::vector<InputEvent>& out) override;
    // Turns one SDL event into ours; the seam tests feed synthetic events through.
    void HandleEvent(const SDL_Event& event);

private:
    void Push(InputEvent e) { pending_.push_back(e); }
    void PushMouse(InputEventType type, Uint32 windowId, int x, int y);
    void Key(SDL_Scancode code, bool down);
    void ControllerButton(Uint8 button, bool down);
    void Side(int side, bool down);

    std::vector<InputEvent> pending_;
    std::vector<SDL_GameController*> controllers_;
};

}  // namespace rt
