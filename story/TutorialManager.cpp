#include "story/TutorialManager.h"

#include "engine/scene/World.h"

namespace rt {

TutorialManager* TutorialManager::instance = nullptr;

void TutorialManager::Start() { tutorialIndex = world().Store().GetInt("tutorialIndex", 0); }

}  // namespace rt
