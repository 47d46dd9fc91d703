#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace rt {

// Where input comes from: the SDL devices of the window, or a script (tests and bots).
class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends what happened since the last poll; `frame` is the number the world's clock
    // will show during the frame being polled.
    virtual void Poll(int64_t frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace rt
