#pragma once

#include "story/TextBox.h"

namespace rt {

// The fixed tip panel for names and hints. It runs on real time, so it keeps going while the
// game is frozen.
class TipManager final : public TextBox {
public:
    static TipManager* instance;
    static constexpr int kLineWidth = 100;
    static constexpr double kTypingDelay = 0.025;

    TipManager() : TextBox(kLineWidth, kTypingDelay, true) {}
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // Fades out, or hides at once when fastClose.
    void Close(bool fastClose) {
        if (!isOpen) return;
        isOpen = false;
        if (fastClose) HideNow();
    }
};

}  // namespace rt
