#include "economy/LeaderboardsManager.h"

#include "engine/util/Log.h"

namespace rt {

LeaderboardsManager* LeaderboardsManager::instance = nullptr;

void LeaderboardsManager::GetZorvaneData() { LogInfo("leaderboards: title holder requested; no service is set up"); }

}  // namespace rt
