#include "platform/ParloqManager.h"

namespace rt {

namespace {
bool gShown = false;
}

void ParloqManager::StartUp(World&) { gShown = false; }
void ParloqManager::Show() { gShown = true; }
void ParloqManager::Hide() { gShown = false; }
bool ParloqManager::IsShown() { return gShown; }

}  // namespace rt
