#include "story/TutorialManager.h"

#include "combat/NpcManager.h"
#include "core/SceneManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "story/Tutorial.h"
#include "ui/Helpers.h"

namespace rt {

TutorialManager* TutorialManager::instance = nullptr;

void TutorialManager::Awake() { instance = this; }

void TutorialManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TutorialManager::Start() {
    // A tutorial interrupted after its first lesson is not resumed.
    tutorialIndex = world().Store().GetInt("tutorialIndex", 0) == 0 ? 0 : 4;
}

void TutorialManager::Update() {
    SceneManager* scene = SceneManager::instance;
    // Panels keep fading after the last lesson so its panel can close.
    const bool running = scene && scene->gameStarted;
    for (Tutorial* lesson : tutorials) {
        if (!lesson || !lesson->canvasGroup) continue;
        Helpers::UpdateCanvasVisibilty(*lesson->canvasGroup, fadeSpeed, running && lesson == activeTutorial,
                                       false);
    }
}

void TutorialManager::LateUpdate() {
    // Late, so the run's delayed input start cannot let one ordinary tap through.
    if (tutorialIndex <= 3 && SceneManager::instance) SceneManager::instance->inputStarted = false;
}

void TutorialManager::ActivateTutorial(int tutorialId) {
    if (tutorialId < 0 || tutorialId >= static_cast<int>(tutorials.size())) return;
    Tutorial* lesson = tutorials[static_cast<size_t>(tutorialId)];
    if (!lesson) return;
    lesson->ChangeState(0);
    lesson->hitStateNo = 0;
    lesson->npc = nullptr;  // a lesson given again meets a new enemy
    activeTutorial = lesson;
}

void TutorialManager::TutorialCompleted() {
    // Lesson 1 is skipped in the normal sequence 0, 2, 3.
    tutorialIndex = tutorialIndex == 0 ? 2 : tutorialIndex + 1;
    world().Store().SetInt("tutorialIndex", tutorialIndex);
}

void TutorialManager::SetTapState(int tapState, const std::string& str) {
    auto show = [&str](Text* label, bool visible) {
        if (!label) return;
        label->gameObject().SetActive(visible);
        if (visible && !str.empty() && label->text != str) label->text = str;
    };
    if (tapState == 0) {
        show(tapLeft, false);
        show(tapRight, false);
        return;
    }
    show(tapLeft, tapState < 0);
    show(tapRight, tapState > 0);
}

void TutorialManager::FinishTutorial() {
    activeTutorial = nullptr;
    if (SceneManager::instance) SceneManager::instance->inputStarted = true;
    // The difficulty grows with the time since gameStartTime: it stays lowest for 20 s.
    if (NpcManager::instance) NpcManager::instance->gameStartTime = world().clock.time + finishGrace;
}

void TutorialManager::IncreaseTutorialStep() {
    if (activeTutorial && activeTutorial->stateNo == 0) activeTutorial->ChangeState(1);
}

}  // namespace rt
