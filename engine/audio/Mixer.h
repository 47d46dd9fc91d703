#pragma once

#include <span>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace rt {

// Mixes submitted voices into interleaved stereo float frames at the clip rate: linear
// interpolation for pitch, gain changes ramped over a few milliseconds so that volume
// steps, pans and stops never click, and a soft knee instead of hard clipping. A voice whose
// clip is still being made waits silently and fades in when the clip is ready.
class Mixer final {
public:
    static constexpr float kRampSeconds = 0.005f;
    static constexpr float kFadeInSeconds = 1.5f;

    explicit Mixer(int maxVoices = 32);

    // Takes a frame's voices: new ids start, missing ids fade out, the rest follow their gains.
    void Apply(std::span<const VoiceMix> voices);
    void Render(std::span<float> stereoFrames);
    // Voices still making sound, fading ones included.
    int SoundingCount() const;

private:
    struct Voice {
        VoiceMix mix;
        double frame = 0;  // read position in clip frames
        float gainLeft = 0, gainRight = 0;
        bool submitted = true;  // still in the latest Apply; otherwise fading out
        bool finished = false;  // reached the end; kept until its id is no longer submitted
        bool fadingIn = false;  // waited for its clip; rises at the slow fade-in rate
    };
    void RenderVoice(Voice& voice, std::span<float> out);

    std::vector<Voice> voices_;
    size_t limit_;  // playing plus fading voices
    float rampStep_;
    float fadeInStep_;
};

}  // namespace rt
