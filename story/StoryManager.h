#pragma once

#include <deque>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/util/Vec.h"
#include "story/LevelStep.h"

namespace rt {

class Npc;

// Story mode: the belt level, and the belt exam runs: the scripted opening, the fight, the
// finishing move, and the win or the loss.
class StoryManager final : public Component {
public:
    static StoryManager* instance;
    static constexpr int kTitleLevel = 16;  // from here on every exam is a title fight

    int level = 0;
    std::deque<std::unique_ptr<LevelStep>> levelSteps;
    std::unique_ptr<LevelStep> currentStep;
    bool introCompleted = false;
    bool levelCompleted = false;
    Npc* miniboss = nullptr;
    int hitsTaken = 0;
    // Counted over the program's run, for headless reports.
    int examsWon = 0;
    int examsLost = 0;

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override { UpdateCurrentStep(); }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void StartLevel();
    // The opening of the current level (LevelScripts.cpp).
    void InstantiateSteps();
    void UpdateCurrentStep();
    void StartNextStep();
    void IntroCompleted();
    void StartFatality();
    void EndFatality();
    void AfterFatality();
    void LevelCompleted();
    void GameOver();

    // Where the ray through a screen point (pixels) meets the fighters' plane.
    Vec3 GetWorldPositionOnPlane(Vec3 screenPosition) const;
    // The x of the screen's bottom-right corner on that plane.
    float RightEdgeX() const;

    template <class T, class... Args>
    T& AddStep(Args&&... args) {
        auto step = std::make_unique<T>(world(), std::forward<Args>(args)...);
        T& made = *step;
        levelSteps.push_back(std::move(step));
        return made;
    }

private:
    void StoreLevel();
    void AbandonExam();
};

}  // namespace rt
