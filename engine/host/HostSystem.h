#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/host/Host.h"
#include "engine/scene/WorldSystem.h"

namespace rt {

// Carries the game's calls to the host and, at the start of each frame, delivers the host's
// messages to the active scene objects of that name.
class HostSystem final : public WorldSystem {
public:
    explicit HostSystem(std::unique_ptr<Host> host) : host_(std::move(host)) {}

    void Call(std::string_view method, const std::vector<std::string>& args = {});
    void PollInput(World& world) override;
    // Delivers one message now; false (and a log line) when no object of that name is there.
    static bool Deliver(World& world, const HostMessage& message);

    Host& host() { return *host_; }

private:
    std::unique_ptr<Host> host_;
    std::vector<HostMessage> inbox_;
};

// The world's host, or a log line and nothing when none is installed.
void CallHost(World& world, std::string_view method, const std::vector<std::string>& args = {});

}  // namespace rt
