#pragma once

#include "engine/scene/Component.h"

namespace rt {

// The first-run lessons; tutorialIndex counts the lessons passed.
class TutorialManager final : public Component {
public:
    static TutorialManager* instance;

    int tutorialIndex = 0;

    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace rt
