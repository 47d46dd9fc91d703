/*
 * Sets up a simulated host whose rewarded video pays out after a delay, so the reward path runs
 * without a publisher.
 */
#include "platform/DesktopBridge.h"

#include <memory>

#include "engine/host/DesktopHost.h"
#include "engine/host/HostSystem.h"
#include "engine/scene/World.h"
#include "platform/ADManager.h"

namespace rt {

DesktopHost* InstallDesktopBridge(World& world, const DesktopBridgeSettings& settings) {
    if (world.System<HostSystem>()) return nullptr;
    auto host = std::make_unique<DesktopHost>();
    // Taken before the move below, which hands ownership to the HostSystem; callers must not
    // delete it.
    DesktopHost* raw = host.get();
    host->delayed["ShowVideo"] = {{ADManager::kObjectName, "RewardCallBack", ""}, settings.videoSeconds};
    for (const auto& [method, answer] : settings.pageAnswers) host->answers[method] = answer;
    world.AddSystem(std::make_unique<HostSystem>(std::move(host)));
    return raw;
}

}  // namespace rt
