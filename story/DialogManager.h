#pragma once

#include "story/TextBox.h"

namespace rt {

// The speech bubble over the speaking fighter's head. It runs on game time, so it freezes with
// the game; a tap while it types speeds the rest of the text up.
class DialogManager final : public TextBox {
public:
    static DialogManager* instance;
    static constexpr int kLineWidth = 30;
    static constexpr double kTypingDelay = 0.06;
    static constexpr double kFastTypingDelay = 0.01;

    DialogManager() : TextBox(kLineWidth, kTypingDelay, false) {}
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Close() { isOpen = false; }
    void LateUpdate() override;

protected:
    void BeforeTyping() override;

private:
    // A bubble over a fighter at the screen's edge is pushed back inside it.
    void KeepOnScreen();
};

}  // namespace rt
