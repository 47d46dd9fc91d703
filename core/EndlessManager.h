#pragma once

#include "engine/scene/Component.h"

namespace rt {

// The score of an endless run: points per kill, points since the last coin, coins won.
class EndlessManager final : public Component {
public:
    static EndlessManager* instance;

    int point = 0;
    int pointWithoutCoins = 0;
    int coinAmount = 0;  // the balance when the run started; 0 outside a run
    int coinsWon = 0;

    void Awake() override { instance = this; }
    void OnDestroy() override;

    void OnStarted();
    void OnNormalEnemyKilled() { AddKill(100); }
    void OnSpecialEnemyKilled() { AddKill(150); }
    void OnGameOver();
    int CoinsWon() const;

private:
    void AddKill(int points);
};

}  // namespace rt
