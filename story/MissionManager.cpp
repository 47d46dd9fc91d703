#include "story/MissionManager.h"

namespace rt {

MissionManager* MissionManager::instance = nullptr;

}  // namespace rt
