#include "app/GameSetup.h"

#include <nlohmann/json.hpp>

#include "content/GameScene.h"
#include "core/SceneManager.h"

namespace rt {

void BuildGame(World& world, const Options&) { BuildGameScene(world); }

void AddGameReport(World&, nlohmann::json& line) {
    SceneManager* scene = SceneManager::instance;
    line["runs"] = scene ? scene->runsStarted : 0;
    line["state"] = scene ? static_cast<int>(scene->currentState) : 0;
}

}  // namespace rt
