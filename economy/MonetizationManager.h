#pragma once

#include "engine/scene/Component.h"

namespace rt {

class GameObject;

// Coins: the balance, the coin waiting on the roof, the run start and game-over bookkeeping.
class MonetizationManager final : public Component {
public:
    static MonetizationManager* instance;

    int coins = 0;
    bool coinSpawned = false;
    int coinSide = 1;
    GameObject* coinObject = nullptr;

    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override;

    void OnGameStart() {}
    void OnGameOver() {}
    void SaveCoins();
};

}  // namespace rt
