#pragma once

#include <string>
#include <string_view>

namespace rt {

// A component that takes host messages sent to its object's name. Each receiver of the object
// sees every message and ignores the methods it does not have.
class HostReceiver {
public:
    virtual ~HostReceiver() = default;
    virtual void OnHostMessage(std::string_view method, const std::string& value) = 0;
};

}  // namespace rt
