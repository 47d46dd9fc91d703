#include "engine/audio/SdlMixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <malloc.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullOutput.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 512;  // about 12 ms: short enough that a hit lands on the frame

}  // namespace

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::Open(int maxVoices) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning("audio: no audio subsystem (", SDL_GetError(), "); playing silently");
        return nullptr;
    }
    // No allowed changes: SDL converts to the device, so the hook always sees float stereo.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_F32SYS, kDeviceChannels, kBufferFrames, nullptr,
                            0) != 0) {
        LogWarning("audio: no audio device (", Mix_GetError(), "); playing silently");
        // The subsystem stays up: quitting it waits ~100 ms for SDL's device-watch thread.
        return nullptr;
    }
    std::unique_ptr<SdlMixerOutput> output(new SdlMixerOutput(maxVoices));
    Mix_SetPostMix(&SdlMixerOutput::Fill, output.get());
    return output;
}

SdlMixerOutput::~SdlMixerOutput() {
    if (maker_.joinable()) {
        maker_.request_stop();
        maker_.join();
    }
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    // The subsystem is left to the process's end, as after a failed open.
}

void SdlMixerOutput::Submit(std::span<const VoiceMix> voices) {
    std::lock_guard lock(mutex_);
    mixer_.Apply(voices);
}

void SdlMixerOutput::Prepare(std::vector<const AudioClip*> clips) {
    if (maker_.joinable()) maker_.join();
    maker_ = std::jthread([clips = std::move(clips)](std::stop_token stop) {
        for (const AudioClip* clip : clips) {
            if (stop.stop_requested()) return;
            clip->Make();
        }
        // The recipes' float working buffers are freed by now, but malloc would keep their
        // pages (megabytes, for the music) in this thread's arena after the thread ends.
        malloc_trim(0);
    });
}

void SdlMixerOutput::Fill(void* self, uint8_t* stream, int bytes) {
    auto& output = *static_cast<SdlMixerOutput*>(self);
    std::span<float> frames(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
    std::lock_guard lock(output.mutex_);
    output.mixer_.Render(frames);
}

std::unique_ptr<AudioOutput> OpenAudioOutput(int maxVoices) {
    if (auto device = SdlMixerOutput::Open(maxVoices)) return device;
    return std::make_unique<NullOutput>();
}

}  // namespace rt
