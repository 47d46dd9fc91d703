#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/util/Vec.h"

namespace rt {

class AudioClip;
class AudioSource;
class Transform;

// The world's sound: keeps every playing voice's time on the real clock, places voices
// around the listener, and hands the mix to its output at the end of each frame.
// When every voice is busy, a new sound takes the place of the oldest one-shot; when
// every voice loops, the new sound is dropped.
class AudioSystem final : public WorldSystem {
public:
    static constexpr int kDefaultMaxVoices = 32;

    explicit AudioSystem(std::unique_ptr<AudioOutput> output, int maxVoices = kDefaultMaxVoices);
    ~AudioSystem() override;

    float masterVolume = 1;
    bool muted = false;

    // The ears of the scene, usually the main camera; null hears from the origin facing +z.
    void SetListener(Transform* listener);
    Transform* Listener() const;

    // Clips the scene will play, handed to the output to make ahead (see AudioOutput::Prepare).
    void Prepare(std::vector<const AudioClip*> clips);
    // Sends the sound to `output` from this frame on, with every clip handed over so far: a
    // window starts silent and opens its device once its first frame is shown.
    void SetOutput(std::unique_ptr<AudioOutput> output);

    int PlayingCount() const { return static_cast<int>(voices_.size()); }

    // Gain of a placed sound at `distance`: 1 up to minDistance, falling as minDistance /
    // distance, tapered to 0 at maxDistance.
    static float Attenuation(float distance, float minDistance, float maxDistance);

    // For AudioSource. A 0 id means the sound was dropped.
    VoiceId StartVoice(AudioSource& source, const AudioClip& clip);
    void StopVoice(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    double VoiceTime(VoiceId id) const;

    void Present(World& world) override;

private:
    struct Voice {
        VoiceId id;
        AudioSource* source;
        const AudioClip* clip;
        double time;      // seconds into the clip
        bool startedNow;  // does not advance in the frame it started
    };
    const Voice* Find(VoiceId id) const;
    VoiceMix MixOf(const Voice& voice, Vec3 listenerPosition, Vec3 listenerRight) const;

    std::unique_ptr<AudioOutput> output_;
    std::vector<const AudioClip*> prepared_;
    int maxVoices_;
    std::vector<Voice> voices_;  // oldest first
    std::vector<VoiceMix> mix_;
    Ref<GameObject> listener_;
    VoiceId nextId_ = 1;
};

}  // namespace rt
