#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A message from the host to a named scene object: the receiving method and one text.
struct HostMessage {
    std::string object;
    std::string method;
    std::string value;
};

// The application that hosts the game (a phone activity, or the desktop stand-in). The game
// calls its methods by name with text arguments and reads no result; answers come back later
// as messages.
class Host {
public:
    virtual ~Host() = default;
    virtual void Call(std::string_view method, const std::vector<std::string>& args) = 0;
    // Hands over the answers that are due at `now` (real seconds of the world).
    virtual void Poll(double now, std::vector<HostMessage>& out) = 0;
};

}  // namespace rt
