#include "content/scene/PromoButton.h"
#include "content/scene/SceneParts.h"
#include "platform/ADManager.h"
#include "platform/DesktopBridge.h"
#include "platform/TimeGame.h"

namespace rt {

void BuildPlatformBridge(SceneParts& p) {
    // A world made with its own host (a test's) keeps it.
    InstallDesktopBridge(p.world);
    World& world = p.world;
    world.CreateObject(ADManager::kObjectName, p.root).AddComponent<ADManager>();
    world.CreateObject("TimeGame", p.root).AddComponent<TimeGame>().TargetTime = 180;
    RegisterPromoButton(world);
}

}  // namespace rt
