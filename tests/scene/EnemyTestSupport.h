#pragma once

#include "combat/CharacterManager.h"
#include "combat/Npc.h"
#include "combat/NpcManager.h"
#include "core/SceneManager.h"
#include "tests/scene/GameWorld.h"

namespace rt::enemytest {

inline SceneManager& Scene() { return *SceneManager::instance; }
inline CharacterManager& Fighter() { return *CharacterManager::instance; }
inline NpcManager& Npcs() { return *NpcManager::instance; }
inline float FighterX() { return Fighter().Position().x; }

// A returning player who has done the tutorial.
inline void Veteran(KeyValueStore& store) {
    store.SetString("FirstStart", "false");
    store.SetInt("tutorialIndex", 4);
}

// An endless run with taps accepted and the schedule held back, so a test places its own enemies.
inline void StartQuietRun(GameWorld& g) {
    g.StepSeconds(0.6);
    Scene().StartGame();
    Npcs().paused = true;
    g.StepSeconds(0.6);
}

// Sends every enemy in play, and every body still lying about, back to the pool.
inline void ClearField() {
    for (int side : {-1, 1})
        while (Npc* n = Npcs().Line(side).back()) n->Reset();
    for (Npc* n : Npcs().AllNpcs())
        if (n->currentState == Npc::State::Falling || n->currentState == Npc::State::Dead) n->Reset();
}

// Steps until `done` holds, at most `limit` frames; the number of frames taken, or -1.
template <class Done>
int StepUntil(GameWorld& g, Done done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
        g.Step();
        if (done()) return i;
    }
    return -1;
}

}  // namespace rt::enemytest
