#include "economy/MonetizationManager.h"

#include "engine/scene/World.h"

namespace rt {

MonetizationManager* MonetizationManager::instance = nullptr;

void MonetizationManager::Start() { coins = world().Store().GetInt("coins", 0); }

void MonetizationManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MonetizationManager::SaveCoins() { world().Store().SetInt("coins", coins); }

}  // namespace rt
