#include "engine/audio/AudioClip.h"

#include "engine/util/Log.h"

namespace rt {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels) {
    if (channels_ != 1 && channels_ != 2) {
        LogError("audio: clip '", name_, "' has ", channels_, " channels; kept as mono");
        channels_ = 1;
    }
    // A torn last frame would read past the end.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

AudioClip AudioClip::FromInt16(std::string name, std::span<const int16_t> samples, int channels) {
    std::vector<float> converted(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) converted[i] = static_cast<float>(samples[i]) / 32768.f;
    return AudioClip(std::move(name), std::move(converted), channels);
}

}  // namespace rt
