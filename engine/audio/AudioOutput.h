#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace rt {

class AudioClip;

using VoiceId = uint32_t;

// What one playing sound should sound like this frame. A voice starts at the clip's
// beginning the first time its id is submitted and stops when its id is no longer submitted.
struct VoiceMix {
    VoiceId id = 0;
    const AudioClip* clip = nullptr;
    float gainLeft = 1;
    float gainRight = 1;
    float pitch = 1;
    bool loop = false;
};

// Where the sound goes: a device, or nowhere. Clips must outlive the voices that play them.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Called once a frame with every voice that should be sounding.
    virtual void Submit(std::span<const VoiceMix> voices) = 0;
    // Clips that will be played: an output that reads samples makes them ahead, in order, off
    // the frame's thread. Nothing reads samples without a device, so the default keeps none.
    virtual void Prepare(std::vector<const AudioClip*>) {}
};

}  // namespace rt
