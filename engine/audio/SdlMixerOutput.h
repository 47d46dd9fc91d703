#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"

namespace rt {

// The sound card through SDL2_mixer. Our own mixer fills the device stream from
// SDL_mixer's post-mix hook on the audio thread; Submit hands it the frame's voices.
class SdlMixerOutput final : public AudioOutput {
public:
    // Null, after one log line with the reason, when no device can be opened.
    static std::unique_ptr<SdlMixerOutput> Open(int maxVoices = AudioSystem::kDefaultMaxVoices);
    ~SdlMixerOutput() override;
    SdlMixerOutput(const SdlMixerOutput&) = delete;
    SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

    void Submit(std::span<const VoiceMix> voices) override;
    // Makes the clips on a thread of their own; a voice whose clip is not yet made waits.
    void Prepare(std::vector<const AudioClip*> clips) override;

private:
    explicit SdlMixerOutput(int maxVoices) : mixer_(maxVoices) {}
    static void Fill(void* self, uint8_t* stream, int bytes);

    std::mutex mutex_;
    Mixer mixer_;
    std::jthread maker_;  // declared last: joined before the mixer goes
};

// The device output, or a NullOutput when there is no sound card. Calls
// SDL_InitSubSystem(SDL_INIT_AUDIO) itself and never quits it (see SdlMixerOutput.cpp), so a
// program that wants to end quickly quits only its other subsystems. Give it the AudioSystem's
// voice count:
//   world.AddSystem(std::make_unique<AudioSystem>(OpenAudioOutput()));
std::unique_ptr<AudioOutput> OpenAudioOutput(int maxVoices = AudioSystem::kDefaultMaxVoices);

}  // namespace rt
