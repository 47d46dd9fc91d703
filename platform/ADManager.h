#pragma once

#include "engine/scene/Component.h"

namespace rt {

// The bridge to the publisher's host for advertisements and pages.
class ADManager final : public Component {
public:
    static ADManager* Instance;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void ShowDie();
};

}  // namespace rt
