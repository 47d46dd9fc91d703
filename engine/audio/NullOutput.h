#pragma once

#include "engine/audio/AudioOutput.h"

namespace rt {

// No device: headless runs and machines without a sound card. Playback time is kept by the
// AudioSystem, so sources behave the same with or without a device.
class NullOutput final : public AudioOutput {
public:
    void Submit(std::span<const VoiceMix>) override {}
};

}  // namespace rt
