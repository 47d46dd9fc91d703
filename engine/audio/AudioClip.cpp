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

AudioClip AudioClip::Later(std::string name, Recipe recipe, size_t frames) {
    AudioClip clip;
    clip.name_ = std::move(name);
    clip.later_ = std::make_unique<Pending>();
    clip.later_->recipe = std::move(recipe);
    clip.later_->frames = frames;
    return clip;
}

size_t AudioClip::Frames() const {
    if (later_ && later_->frames > 0 && !Ready()) return later_->frames;
    const AudioClip& made = Made();
    return made.samples_.size() / static_cast<size_t>(made.channels_);
}

const AudioClip& AudioClip::Made() const {
    if (Ready()) return *this;
    std::lock_guard lock(later_->mutex);
    if (!later_->ready.load(std::memory_order_relaxed)) {
        AudioClip made = later_->recipe();
        if (later_->frames > 0 && made.Frames() != later_->frames)
            LogError("audio: clip '", name_, "' was made ", made.Frames(), " frames long, not ",
                     later_->frames);
        samples_ = std::move(made.samples_);
        channels_ = made.channels_;
        later_->recipe = nullptr;
        later_->ready.store(true, std::memory_order_release);
    }
    return *this;
}

}  // namespace rt
