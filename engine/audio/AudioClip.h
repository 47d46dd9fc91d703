#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rt {

// A named piece of sound: interleaved float PCM, mono or stereo, at the engine's one rate.
class AudioClip final {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    // `samples` are interleaved frames of `channels` (1 or 2) values in [-1, 1].
    AudioClip(std::string name, std::vector<float> samples, int channels = 1);
    static AudioClip FromInt16(std::string name, std::span<const int16_t> samples, int channels = 1);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    size_t Frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    double Length() const { return static_cast<double>(Frames()) / kSampleRate; }
    const std::vector<float>& Samples() const { return samples_; }
    float At(size_t frame, int channel) const {
        return samples_[frame * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
    }

private:
    std::string name_;
    std::vector<float> samples_;
    int channels_ = 1;
};

}  // namespace rt
