#include "app/GameSetup.h"

#include <nlohmann/json.hpp>

#include "content/GameScene.h"
#include "core/EndlessManager.h"
#include "core/SceneManager.h"
#include "devtools/DevTools.h"
#include "devtools/RunTally.h"
#include "economy/MonetizationManager.h"
#include "economy/StatManager.h"
#include "story/StoryManager.h"

namespace rt {

namespace {

// A developer's shortcut to an exam: the store says one is waiting at the level, and the
// first launch and the tutorial are over, so the menu's play button starts it.
void StoreWaitingExam(KeyValueStore& store, int level) {
    store.SetString("BeltExam", "true");
    store.SetInt("storyLevel", level);
    store.SetString("FirstStart", "false");
    if (store.GetInt("tutorialIndex", 0) < 4) store.SetInt("tutorialIndex", 4);
}

}  // namespace

void BuildGame(World& world, const Options& options) {
    if (options.exam >= 0) StoreWaitingExam(world.Store(), options.exam);
    BuildGameScene(world);
    AddDevTools(world, options.autoplay, options.autoplayIdle);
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
    StoryManager* story = StoryManager::instance;
    line["story_level"] = story ? story->level : 0;
    line["exams_won"] = story ? story->examsWon : 0;
    line["exams_lost"] = story ? story->examsLost : 0;
}

}  // namespace rt
