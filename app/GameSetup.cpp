/*
 * Stores a waiting belt exam, builds the scene with its developer tools, and reports a finished
 * run as one JSON line. PrintRunReport starts that line with the frame count and times, then hands
 * it to AddGameReport, which reads the managers through their static instances and adds the hash
 * from GameSceneHash. A manager that does not exist is reported as zeros, so the line keeps the
 * same keys.
 */
#include "app/GameSetup.h"

#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "combat/CharacterManager.h"
#include "content/GameScene.h"
#include "core/EndlessManager.h"
#include "core/SceneManager.h"
#include "devtools/DevTools.h"
#include "devtools/RunTally.h"
#include "economy/MonetizationManager.h"
#include "economy/StatManager.h"
#include "engine/scene/SceneHash.h"
#include "story/MissionManager.h"
#include "story/StoryManager.h"

namespace rt {

void StoreWaitingExam(World& world, const Options& options) {
    // The default of -1 means no exam was asked for and leaves the store untouched; level 0 is a
    // real level and goes on.
    if (options.exam < 0) return;
    KeyValueStore& store = world.Store();
    store.SetString("BeltExam", "true");
    store.SetInt("storyLevel", options.exam);
    store.SetString("FirstStart", "false");
    // Raises the index to at least 4 and never lowers it: a stored 2 becomes 4, a stored 6 stays
    // 6.
    if (store.GetInt("tutorialIndex", 0) < 4) store.SetInt("tutorialIndex", 4);
}

void BuildGame(World& world, const Options& options) {
    BuildGameScene(world);
    AddDevTools(world, {options.autoplay, options.autoplayIdle, options.weapon, options.timeOfDay, options.weather,
                        options.stage});
}

void PrintRunReport(World& world, int64_t frames, double wallSeconds) {
    nlohmann::json line;
    line["frames"] = frames;
    line["game_seconds"] = world.clock.time;
    line["wall_seconds"] = wallSeconds;
    // A run of no frames reports 0 instead of dividing by zero. For example, 0.03 s over 600
    // frames gives 50 microseconds a frame.
    line["us_per_frame"] = frames > 0 ? wallSeconds * 1e6 / static_cast<double>(frames) : 0.0;
    AddGameReport(world, line);
    std::cout << line.dump() << std::endl;
}

uint64_t GameSceneHash(World& world) {
    SceneHash h;
    if (GameObject* scene = world.Find("Scene")) h.Add(scene->transform);
    if (SceneManager::instance) h.Add(SceneManager::instance->currentState);
    if (CharacterManager* fighter = CharacterManager::instance) {
        h.Add(fighter->currentState);
        h.Add(fighter->comboIndex);
    }
    // Taken from a copy: reporting must not move the game's own sequence.
    Random random = world.random;
    h.Add(random.NextU32());
    return h.value();
}

void AddGameReport(World& world, nlohmann::json& line) {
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
    line["stray_enemies"] = tally ? tally->strayEnemies : 0;
    MissionManager* missions = MissionManager::instance;
    line["missions_completed"] = missions ? missions->missionsCompleted : 0;
    line["exams_unlocked"] = missions ? missions->setsCompleted : 0;
    // Sixteen hex digits and the closing zero. The hash goes out as text because a JSON reader
    // that keeps numbers as doubles would lose digits above 2^53.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(GameSceneHash(world)));
    line["scene_hash"] = hash;
    StoryManager* story = StoryManager::instance;
    line["story_level"] = story ? story->level : 0;
    line["exams_won"] = story ? story->examsWon : 0;
    line["exams_lost"] = story ? story->examsLost : 0;
}

}  // namespace rt
