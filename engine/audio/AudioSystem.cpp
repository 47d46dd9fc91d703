/*
 * Keeps the list of sounding voices and hands the output a fresh mix of them each frame. Sources
 * add and remove voices by id between frames; Present then moves each voice's time on, drops the
 * finished ones and works out gain and pan from the source's current settings. A voice holds plain
 * pointers to its source and clip, so both must live as long as it does.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

constexpr float kMaxPitch = 8;

// At pitch 0 a voice stands still in time and does not finish; a negative pitch counts as 0.
float PitchOf(const AudioSource& source) { return std::clamp(source.pitch, 0.f, kMaxPitch); }

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output, int maxVoices)
    : output_(std::move(output)), maxVoices_(std::max(maxVoices, 1)) {
    voices_.reserve(static_cast<size_t>(maxVoices_));
    mix_.reserve(static_cast<size_t>(maxVoices_));
}

AudioSystem::~AudioSystem() {
    // Let the device fade out whatever still sounds before the output closes.
    output_->Submit({});
}

void AudioSystem::Prepare(std::vector<const AudioClip*> clips) {
    // Remembered as well as passed on, so SetOutput can ask a new output to prepare the same
    // clips.
    prepared_.insert(prepared_.end(), clips.begin(), clips.end());
    output_->Prepare(std::move(clips));
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    // An empty list ends every voice on the old output before it is replaced.
    output_->Submit({});
    output_ = std::move(output);
    if (!prepared_.empty()) output_->Prepare(prepared_);
}

void AudioSystem::SetListener(Transform* listener) {
    listener_ = listener ? &listener->gameObject() : nullptr;
}

Transform* AudioSystem::Listener() const { return listener_ ? &listener_->transform : nullptr; }

// Falls as minDistance / distance, tapered to reach exactly 0 at maxDistance. With 1 and 10, a
// distance of 4 gives 1/4 × 6/9, about 0.17. The two early returns leave only distances between
// the limits, so the divisor is above 0.
float AudioSystem::Attenuation(float distance, float minDistance, float maxDistance) {
    minDistance = std::max(minDistance, 1e-3f);
    if (distance <= minDistance) return 1;
    if (distance >= maxDistance) return 0;
    float taper = (maxDistance - distance) / (maxDistance - minDistance);
    return minDistance / distance * taper;
}

VoiceId AudioSystem::StartVoice(AudioSource& source, const AudioClip& clip) {
    if (static_cast<int>(voices_.size()) >= maxVoices_) {
        // Voices are appended and erasing keeps their order, so the first one that does not loop
        // is the oldest. Loops are spared, since a dropped loop would not come back by itself.
        auto oldestShot = std::find_if(voices_.begin(), voices_.end(),
                                       [](const Voice& v) { return !v.source->loop; });
        if (oldestShot == voices_.end()) {
            LogWarning("audio: all ", maxVoices_, " voices loop; '", clip.Name(), "' dropped");
            return 0;
        }
        voices_.erase(oldestShot);
    }
    VoiceId id = nextId_++;
    voices_.push_back({id, &source, &clip, 0.0, true});
    return id;
}

void AudioSystem::StopVoice(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

bool AudioSystem::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

double AudioSystem::VoiceTime(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->time : 0.0;
}

VoiceMix AudioSystem::MixOf(const Voice& voice, Vec3 listenerPosition, Vec3 listenerRight) const {
    const AudioSource& s = *voice.source;
    // Muting only zeroes the gain; time still runs in Present, so a voice is further on when
    // unmuted.
    float gain = muted ? 0.f : std::clamp(s.volume, 0.f, 1.f) * std::max(masterVolume, 0.f);
    float blend = std::clamp(s.spatialBlend, 0.f, 1.f);
    float pan = 0;
    if (blend > 0) {
        Vec3 offset = s.transform().Position() - listenerPosition;
        float placed = Attenuation(offset.Length(), s.minDistance, s.maxDistance);
        // Blends from flat to placed: a placed gain of 0.2 at blend 0.5 gives 1 + (0.2 - 1) × 0.5
        // = 0.6.
        gain *= 1 + (placed - 1) * blend;
        // A pan of 0.5 halves the left channel below and leaves the right one full.
        pan = std::clamp(Vec3::Dot(offset.Normalized(), listenerRight), -1.f, 1.f) * blend;
    }
    // Balance rather than constant power: a flat sound keeps both channels at full gain.
    return {voice.id, voice.clip, gain * std::min(1.f, 1 - pan), gain * std::min(1.f, 1 + pan),
            PitchOf(s), s.loop};
}

// Times move on before the mix is built, so a voice that has just ended is not submitted again.
void AudioSystem::Present(World& world) {
    double dt = world.clock.unscaledDeltaTime;
    std::erase_if(voices_, [dt](Voice& v) {
        // For a later clip of unknown length this runs its recipe, here on the calling thread.
        double length = v.clip->Length();
        // A new voice spends its first Present at time 0, as the frame's dt passed before it was
        // heard.
        if (v.startedNow) {
            v.startedNow = false;
        } else {
            v.time += dt * PitchOf(*v.source);
        }
        if (v.time < length) return false;
        // An empty clip ends even when looping, because fmod by 0 gives no usable time. Otherwise
        // the overshoot is kept: 2.3 s into a 2 s loop becomes 0.3.
        if (!v.source->loop || length <= 0) return true;
        v.time = std::fmod(v.time, length);
        return false;
    });

    Transform* ears = Listener();
    // Without a listener, sounds are heard from the origin with +x as right.
    Vec3 listenerPosition = ears ? ears->Position() : Vec3{};
    Vec3 listenerRight = ears ? ears->Right() : Vec3{1, 0, 0};
    mix_.clear();
    for (auto& v : voices_) mix_.push_back(MixOf(v, listenerPosition, listenerRight));
    // Sent even when empty, since an output stops a voice by no longer finding its id.
    output_->Submit(mix_);
}

}  // namespace rt
