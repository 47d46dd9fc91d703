#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace rt {

class Text;
class Tutorial;

// The first endless game is a guided one: four lessons, each with its own panel and enemy.
// tutorialIndex: 0, 2 or 3 = the next lesson to give, 4 = finished, 5 = finished and a game
// has ended since. The enemy spawner starts the lessons; the lessons report back here.
class TutorialManager final : public Component {
public:
    static TutorialManager* instance;

    static constexpr float fadeSpeed = 3;
    static constexpr double finishGrace = 15;

    std::vector<Tutorial*> tutorials;  // by lesson number 0..3
    Tutorial* activeTutorial = nullptr;
    int tutorialIndex = 0;
    Text* tapLeft = nullptr;
    Text* tapRight = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ActivateTutorial(int tutorialId);
    void TutorialCompleted();
    // -1 / +1 shows the hint over that screen half (with `str` unless empty), 0 hides both.
    void SetTapState(int tapState, const std::string& str);
    void IncreaseTutorialStep();
    // After the last lesson: ordinary input returns and the spawner starts at its easiest.
    void FinishTutorial();
};

}  // namespace rt
