#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/scene/Component.h"

namespace rt {

class AudioClip;
class AudioSystem;

// Plays a clip from this object's position through the world's AudioSystem. The settings
// are read every frame, so changing volume or pitch while playing takes effect at once.
// Playback runs on real time: it goes on while the game's time scale is 0.
class AudioSource final : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1;         // 0..1
    float pitch = 1;          // playback speed; 2 is an octave up and half as long
    float spatialBlend = 0;   // 0 flat (no distance, no pan), 1 placed fully by position
    float minDistance = 1;    // full volume up to here
    float maxDistance = 500;  // silent from here on
    bool loop = false;

    // Starts the clip from its beginning (again, if it was playing).
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip; 0 when not playing.
    double Time() const;

    void OnDisable() override;

private:
    AudioSystem* system_ = nullptr;
    VoiceId voice_ = 0;
};

}  // namespace rt
