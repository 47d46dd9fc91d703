/*
 * Turns each submitted list of voices into interleaved stereo samples. Apply matches voices by id
 * and marks which ones are still wanted; Render then adds each unfinished voice into the buffer,
 * bends the sum below full scale and drops those that have ended. Both change voices_ without a
 * lock of their own, so the caller must keep them from overlapping, as SdlMixerOutput does with
 * its mutex.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace rt {

namespace {

// Lands exactly on the target instead of overshooting, which the equality tests in RenderVoice
// rely on.
float MoveTowards(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

// Linear up to the knee, then bends smoothly towards 1 so loud pile-ups do not crackle.
float SoftClip(float x) {
    // The curve leaves the knee at slope 1, so there is no corner. An input of 1.0 gives 0.8 + 0.2
    // * tanh(1), about 0.95.
    constexpr float kKnee = 0.8f;
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
    return std::copysign(bent, x);
}

}  // namespace

// Twice the voice count leaves room for a full set fading out while a full set starts: 32 voices
// give 64 slots.
Mixer::Mixer(int maxVoices)
    : limit_(2 * static_cast<size_t>(std::max(maxVoices, 1))),
      rampStep_(1.f / (kRampSeconds * AudioClip::kSampleRate)),
      fadeInStep_(1.f / (kFadeInSeconds * AudioClip::kSampleRate)) {
    voices_.reserve(limit_);
}

void Mixer::Apply(std::span<const VoiceMix> voices) {
    for (auto& v : voices_) v.submitted = false;
    for (const VoiceMix& in : voices) {
        // RenderVoice reads the clip and wraps by its length, so neither may be missing.
        if (!in.clip || in.clip->Frames() == 0) continue;
        auto it =
            std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.mix.id == in.id; });
        if (it != voices_.end()) {
            // Read position and current gains stay, so the sound runs on and ramps to its new
            // gains.
            it->mix = in;
            it->submitted = true;
            continue;
        }
        if (voices_.size() >= limit_) continue;
        // A new voice starts at its gain at once so the attack stays sharp.
        voices_.push_back({in, 0.0, in.gainLeft, in.gainRight, true, false, false});
    }
    // A finished voice whose id is still submitted must stay, or the next Apply would take it for
    // new and play it again.
    std::erase_if(voices_, [](const Voice& v) { return v.finished && !v.submitted; });
}

int Mixer::SoundingCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.finished; }));
}

void Mixer::RenderVoice(Voice& voice, std::span<float> out) {
    const AudioClip& clip = *voice.mix.clip;
    // A clip still being made holds its voice at the start, silent; it fades in once made.
    if (!clip.Ready()) {
        voice.gainLeft = voice.gainRight = 0;
        voice.fadingIn = true;
        voice.finished = !voice.submitted;
        return;
    }
    const std::span<const int16_t> samples = clip.Samples();
    auto sample = [samples](size_t k) { return static_cast<float>(samples[k]) * AudioClip::kSampleScale; };
    const size_t frames = clip.Frames();
    const bool stereo = clip.Channels() == 2;
    // A voice that is fading out no longer wraps; it stops at the clip's end if the fade has not
    // finished by then.
    const bool loop = voice.mix.loop && voice.submitted;
    const float targetLeft = voice.submitted ? voice.mix.gainLeft : 0.f;
    const float targetRight = voice.submitted ? voice.mix.gainRight : 0.f;
    const double step = voice.mix.pitch;
    const float gainStep = voice.fadingIn && voice.submitted ? fadeInStep_ : rampStep_;
    const size_t outFrames = out.size() / 2;

    for (size_t n = 0; n < outFrames; ++n) {
        if (voice.frame >= static_cast<double>(frames)) {
            if (!loop) {
                voice.finished = true;
                return;
            }
            // Keeps the overshoot so the loop stays in time: position 1000.5 in a 1000-frame clip
            // becomes 0.5.
            voice.frame = std::fmod(voice.frame, static_cast<double>(frames));
        }
        auto i = static_cast<size_t>(voice.frame);
        auto frac = static_cast<float>(voice.frame - static_cast<double>(i));
        size_t j = i + 1;
        bool pastEnd = j >= frames;
        if (pastEnd) j = 0;
        // Past the last frame a loop blends into frame 0, while a one-shot blends into silence.
        float nextWeight = (pastEnd && !loop) ? 0.f : frac;
        float left, right;
        if (stereo) {
            left = sample(2 * i) * (1 - frac) + sample(2 * j) * nextWeight;
            right = sample(2 * i + 1) * (1 - frac) + sample(2 * j + 1) * nextWeight;
        } else {
            left = right = sample(i) * (1 - frac) + sample(j) * nextWeight;
        }
        voice.gainLeft = MoveTowards(voice.gainLeft, targetLeft, gainStep);
        voice.gainRight = MoveTowards(voice.gainRight, targetRight, gainStep);
        out[2 * n] += left * voice.gainLeft;
        out[2 * n + 1] += right * voice.gainRight;
        voice.frame += step;
        if (!voice.submitted && voice.gainLeft == 0 && voice.gainRight == 0) {
            voice.finished = true;
            return;
        }
    }
    // Once at its gains, the voice follows later changes at the quick ramp.
    if (voice.gainLeft == targetLeft && voice.gainRight == targetRight) voice.fadingIn = false;
}

void Mixer::Render(std::span<float> stereoFrames) {
    std::fill(stereoFrames.begin(), stereoFrames.end(), 0.f);
    for (auto& v : voices_)
        if (!v.finished) RenderVoice(v, stereoFrames);
    for (float& s : stereoFrames) s = SoftClip(s);
    std::erase_if(voices_, [](const Voice& v) { return v.finished && !v.submitted; });
}

}  // namespace rt
