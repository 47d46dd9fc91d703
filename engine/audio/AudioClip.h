#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace rt {

// A named piece of sound: interleaved 16-bit PCM, mono or stereo, at the engine's one rate.
// Kept as integers to halve the memory of the long music; readers scale by kSampleScale.
// A clip may be made later: it holds its recipe and runs it the first time anything reads its
// samples or its length, on whichever thread asks first.
class AudioClip final {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr float kSampleScale = 1.f / 32768.f;
    using Recipe = std::function<AudioClip()>;

    AudioClip() = default;
    // `samples` are interleaved frames of `channels` (1 or 2) values in [-1, 1], rounded to
    // 16 bits once here.
    AudioClip(std::string name, const std::vector<float>& samples, int channels = 1);
    static AudioClip FromInt16(std::string name, std::span<const int16_t> samples, int channels = 1);
    // Made on first use. A recipe whose length is known ahead gives `frames`, so timing a
    // voice never makes it; 0 means the length is only known once made.
    static AudioClip Later(std::string name, Recipe recipe, size_t frames = 0);

    const std::string& Name() const { return name_; }
    int Channels() const { return Made().channels_; }
    size_t Frames() const;
    double Length() const { return static_cast<double>(Frames()) / kSampleRate; }
    std::span<const int16_t> Samples() const { return Made().samples_; }
    float At(size_t frame, int channel) const {
        return Samples()[frame * static_cast<size_t>(Channels()) + static_cast<size_t>(channel)] *
               kSampleScale;
    }
    // True once the samples exist; never makes them.
    bool Ready() const { return !later_ || later_->ready.load(std::memory_order_acquire); }
    // Makes the samples now if they are not yet made.
    void Make() const { Made(); }

private:
    struct Pending {
        Recipe recipe;
        size_t frames;
        std::mutex mutex;
        std::atomic<bool> ready = false;
    };
    void Keep(std::vector<int16_t> samples, int channels);
    const AudioClip& Made() const;

    std::string name_;
    // Filled once by the recipe of a clip made later.
    mutable std::vector<int16_t> samples_;
    mutable int channels_ = 1;
    std::unique_ptr<Pending> later_;
};

}  // namespace rt
