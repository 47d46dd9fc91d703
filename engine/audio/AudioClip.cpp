/*
 * Stores sound as 16-bit samples, either converted at once or made by a recipe on first use. Both
 * constructing paths go through Keep, which settles the channel count and drops an incomplete last
 * frame. Readers of a later clip go through Made, which runs the recipe under a lock and then
 * publishes the result.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/util/Log.h"

namespace rt {

namespace {

std::vector<int16_t> ToInt16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // 1.0 scales to 32768, one more than int16_t holds, so the top is cut to 32767; -1.0 fits
        // exactly as -32768.
        long v = std::lround(std::clamp(samples[i], -1.f, 1.f) * 32768.f);
        out[i] = static_cast<int16_t>(std::min(v, 32767L));
    }
    return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int channels)
    : name_(std::move(name)) {
    Keep(ToInt16(samples), channels);
}

AudioClip AudioClip::FromInt16(std::string name, std::span<const int16_t> samples, int channels) {
    AudioClip clip;
    clip.name_ = std::move(name);
    clip.Keep(std::vector<int16_t>(samples.begin(), samples.end()), channels);
    return clip;
}

void AudioClip::Keep(std::vector<int16_t> samples, int channels) {
    samples_ = std::move(samples);
    channels_ = channels;
    // Settled before the division below, which a count of 0 would break.
    if (channels_ != 1 && channels_ != 2) {
        LogError("audio: clip '", name_, "' has ", channels_, " channels; kept as mono");
        channels_ = 1;
    }
    // A torn last frame would read past the end.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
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
    // A length given ahead is answered without running the recipe.
    if (later_ && later_->frames > 0 && !Ready()) return later_->frames;
    const AudioClip& made = Made();
    return made.samples_.size() / static_cast<size_t>(made.channels_);
}

// The mutex lets one thread make the samples while others wait. If the recipe throws, `ready`
// stays false and the next reader tries again. A recipe must not read its own clip, as the lock is
// already held.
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
        // Stored last with release, so a thread that sees true through Ready's acquire also sees
        // the samples and channels written above.
        later_->ready.store(true, std::memory_order_release);
    }
    return *this;
}

}  // namespace rt
