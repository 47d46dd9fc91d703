#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace rt::test {

// A steady clip of `seconds`: every sample is `level`.
inline AudioClip SteadyClip(double seconds, float level = 0.5f, int channels = 1) {
    auto frames = static_cast<size_t>(seconds * AudioClip::kSampleRate);
    return AudioClip("steady", std::vector<float>(frames * static_cast<size_t>(channels), level), channels);
}

}  // namespace rt::test
