#include "story/TipManager.h"

namespace rt {

TipManager* TipManager::instance = nullptr;

}  // namespace rt
