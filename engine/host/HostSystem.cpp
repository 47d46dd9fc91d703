/*
 * Forwards the game's calls straight to the host, and on each poll turns the host's waiting
 * messages into calls on the components of the named object.
 */
#include "engine/host/HostSystem.h"

#include "engine/host/HostReceiver.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace rt {

void HostSystem::Call(std::string_view method, const std::vector<std::string>& args) { host_->Call(method, args); }

void HostSystem::PollInput(World& world) {
    // Emptied first, so last frame's messages are not delivered a second time.
    inbox_.clear();
    host_->Poll(world.clock.unscaledTime, inbox_);
    for (const HostMessage& m : inbox_) Deliver(world, m);
}

bool HostSystem::Deliver(World& world, const HostMessage& message) {
    GameObject* target = world.Find(message.object);
    if (!target) {
        LogWarning("host: no active object '", message.object, "' for ", message.method);
        return false;
    }
    // A receiver may deactivate or destroy things; walk a copy of the list.
    std::vector<HostReceiver*> receivers;
    for (auto& c : target->Components())
        if (auto* r = dynamic_cast<HostReceiver*>(c.get())) receivers.push_back(r);
    for (HostReceiver* r : receivers) r->OnHostMessage(message.method, message.value);
    // True means the object was found, even when none of its components is a HostReceiver.
    return true;
}

void CallHost(World& world, std::string_view method, const std::vector<std::string>& args) {
    if (auto* host = world.System<HostSystem>())
        host->Call(method, args);
    else
        LogWarning("host: no host for ", method);
}

}  // namespace rt
