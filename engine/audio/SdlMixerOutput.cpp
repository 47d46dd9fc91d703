#include "engine/audio/SdlMixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <malloc.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullOutput.h"
#include "engine/util/Log.h"
#include "engine/util/SharedLibrary.h"

namespace rt {

namespace {

constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 512;  // about 12 ms: short enough that a hit lands on the frame

// SDL2_mixer and the many libraries under it (synthesisers, decoders) are opened when asked
// for, not mapped before every start: these are the calls this file makes.
struct MixLibrary {
    SharedLibrary library{"libSDL2_mixer-2.0.so.0"};
    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_SetPostMix) setPostMix = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
};

// Null, after one log line, when the library or one of its calls is missing.
std::unique_ptr<MixLibrary> LoadMixLibrary() {
    auto mix = std::make_unique<MixLibrary>();
    SharedLibrary& library = mix->library;
    if (!library.Bind(mix->openAudioDevice, "Mix_OpenAudioDevice") ||
        !library.Bind(mix->setPostMix, "Mix_SetPostMix") ||
        !library.Bind(mix->closeAudio, "Mix_CloseAudio")) {
        LogWarning("audio: cannot load SDL2_mixer (", library.Error(), "); playing silently");
        library.Close();
        return nullptr;
    }
    return mix;
}

// Kept from the first device opened to the process's end.
std::unique_ptr<MixLibrary> mixLibrary;

}  // namespace

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::Open(int maxVoices) {
    // Loaded here, the library goes again if no device opens: on a machine without sound it
    // and the codec libraries only it needs would hold a couple of MiB for nothing.
    const bool loadedHere = !mixLibrary;
    if (loadedHere) mixLibrary = LoadMixLibrary();
    if (!mixLibrary) return nullptr;
    auto giveUp = [loadedHere] {
        if (loadedHere) {
            mixLibrary->library.Close();
            mixLibrary.reset();
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning("audio: no audio subsystem (", SDL_GetError(), "); playing silently");
        return giveUp();
    }
    // No allowed changes: SDL converts to the device, so the hook always sees float stereo.
    if (mixLibrary->openAudioDevice(AudioClip::kSampleRate, AUDIO_F32SYS, kDeviceChannels, kBufferFrames,
                                    nullptr, 0) != 0) {
        LogWarning("audio: no audio device (", Mix_GetError(), "); playing silently");
        // The subsystem stays up: quitting it waits ~100 ms for SDL's device-watch thread.
        return giveUp();
    }
    std::unique_ptr<SdlMixerOutput> output(new SdlMixerOutput(maxVoices));
    mixLibrary->setPostMix(&SdlMixerOutput::Fill, output.get());
    return output;
}

SdlMixerOutput::~SdlMixerOutput() {
    if (maker_.joinable()) {
        maker_.request_stop();
        maker_.join();
    }
    mixLibrary->setPostMix(nullptr, nullptr);
    mixLibrary->closeAudio();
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
