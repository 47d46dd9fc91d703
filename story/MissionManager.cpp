#include "story/MissionManager.h"

#include "engine/util/Log.h"

namespace rt {

MissionManager* MissionManager::instance = nullptr;

void MissionManager::OnEnemyKilled(int) {
    static bool logged = false;
    LogOnce(logged, LogLevel::Info, "missions: enemy kills are not counted yet; there are no missions");
}

}  // namespace rt
