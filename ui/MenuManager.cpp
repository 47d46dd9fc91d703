#include "ui/MenuManager.h"

namespace rt {

MenuManager* MenuManager::instance = nullptr;

}  // namespace rt
