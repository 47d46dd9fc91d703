#include "app/GameSetup.h"

#include <nlohmann/json.hpp>

#include "content/GameScene.h"
#include "core/EndlessManager.h"
#include "core/SceneManager.h"
#include "devtools/DevTools.h"
#include "devtools/RunTally.h"
#include "economy/MonetizationManager.h"
#include "economy/StatManager.h"
#include "story/MissionManager.h"

namespace rt {

void BuildGame(World& world, const Options& options) {
    BuildGameScene(world);
    AddDevTools(world, options.autoplay, options.stage);
}

void AddGameReport(World&, nlohmann::json& line) {
    SceneManager* scene = SceneManager::instance;
    line["runs"] = scene ? scene->runsStarted : 0;
    line["state"] = scene ? static_cast<int>(scene->currentState) : 0;
    line["coins"] = MonetizationManager::instance ? MonetizationManager::instance->coins : 0;
    line["best_score"] = StatManager::instance ? StatManager::instance->stats[0].value : 0;
    line["points"] = EndlessManager::instance ? EndlessManager::instance->point : 0;
    RunTally* tally = RunTally::instance;
    line["kills"] = tally ? tally->kills : 0;
    line["deaths"] = tally ? tally->deaths : 0;
    line["max_active_enemies"] = tally ? tally->maxActiveEnemies : 0;
    MissionManager* missions = MissionManager::instance;
    line["missions_completed"] = missions ? missions->missionsCompleted : 0;
    line["exams_unlocked"] = missions ? missions->setsCompleted : 0;
}

}  // namespace rt
