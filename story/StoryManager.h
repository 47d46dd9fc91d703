#pragma once

#include "engine/scene/Component.h"

namespace rt {

class Npc;

// Story mode: the belt level and the belt exam runs.
class StoryManager final : public Component {
public:
    static StoryManager* instance;

    int level = 0;
    bool introCompleted = false;
    bool levelCompleted = false;
    Npc* miniboss = nullptr;
    int hitsTaken = 0;

    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void StartLevel();
    void GameOver();
    void StartFatality() {}
    void EndFatality() {}
    void AfterFatality() {}
};

}  // namespace rt
