#pragma once

#include <map>
#include <string>

namespace rt {

class DesktopHost;
class World;

// How the desktop stands in for the publisher's host.
struct DesktopBridgeSettings {
    double videoSeconds = 2;  // the simulated rewarded video
    // Answers to the page questions by host method ("SetEmail" → mailbox name); an entry not
    // listed is not offered.
    std::map<std::string, std::string> pageAnswers;
};

// Installs a desktop host that answers the game's calls, unless the world has a host already.
// Returns the installed host, or null when one was there.
DesktopHost* InstallDesktopBridge(World& world, const DesktopBridgeSettings& settings = {});

}  // namespace rt
