#include "story/MissionManager.h"

#include "engine/util/Log.h"

namespace rt {

MissionManager* MissionManager::instance = nullptr;

void MissionManager::OnEnemyKilled(int) {
    static bool logged = false;
    if (!logged) LogInfo("missions: enemy kills are not counted yet; there are no missions");
    logged = true;
}

}  // namespace rt
