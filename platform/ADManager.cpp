#include "platform/ADManager.h"

#include "engine/util/Log.h"

namespace rt {

ADManager* ADManager::Instance = nullptr;

void ADManager::ShowDie() { LogDebug("ads: game-over advertisement requested"); }

}  // namespace rt
