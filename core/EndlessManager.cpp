/*
 * Scores an endless run by differences: OnStarted notes the coin balance and zeroes the points,
 * kills add to them, and OnGameOver turns the balance into coins won and raises the best score.
 * SceneManager makes both calls and reads the totals for its HUD.
 */
#include "core/EndlessManager.h"

#include "core/SceneManager.h"
#include "economy/MonetizationManager.h"
#include "economy/StatManager.h"
#include "story/MissionManager.h"

namespace rt {

EndlessManager* EndlessManager::instance = nullptr;

namespace {
int Balance() { return MonetizationManager::instance ? MonetizationManager::instance->coins : 0; }
constexpr int kBestScoreStat = 0;
}  // namespace

void EndlessManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void EndlessManager::OnStarted() {
    coinAmount = Balance();
    if (MissionManager::instance) MissionManager::instance->OnGameStart();
    point = 0;
    pointWithoutCoins = 0;
}

void EndlessManager::AddKill(int points) {
    // Kills after the killing blow (the run flag is already down) score nothing.
    if (!SceneManager::instance || !SceneManager::instance->gameStarted) return;
    point += points;
    pointWithoutCoins += points;
}

void EndlessManager::OnGameOver() {
    // Worked out before the starting balance is cleared below: 120 coins at the start and 150 now
    // give 30.
    coinsWon = Balance() - coinAmount;
    coinAmount = 0;
    if (StatManager::instance) {
        Stat& best = StatManager::instance->stats[kBestScoreStat];
        if (point > best.value) best.UpdateStat(point);
    }
    if (MissionManager::instance) MissionManager::instance->OnGameOver();
}

int EndlessManager::CoinsWon() const { return coinAmount != 0 ? Balance() - coinAmount : coinsWon; }

}  // namespace rt
