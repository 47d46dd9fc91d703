#pragma once

#include "engine/net/HttpClient.h"
#include "engine/scene/WorldSystem.h"

namespace rt {

// The world's HTTP client, polled at the start of each frame: completions arrive on the main
// thread before any Update, like host messages. Costs nothing while no request is in flight.
class NetSystem final : public WorldSystem {
public:
    HttpClient http;

    void PollInput(World&) override { http.Poll(); }
};

}  // namespace rt
