#pragma once

#include "engine/scene/Component.h"

namespace rt {

// The main menu and the pause menu.
class MenuManager final : public Component {
public:
    static MenuManager* instance;

    bool isOpen = false;
    bool isPaused = false;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace rt
