/*
 * Starts and stops one voice in the world's AudioSystem and keeps only its id, asking the system
 * for state and time. The system is looked up on the first Play that gets that far and then
 * remembered.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace rt {

void AudioSource::Play() {
    // Comes before the checks, so a refused Play still ends the sound that was running.
    Stop();
    if (!clip) {
        LogWarning("audio: '", gameObject().name, "' has no clip to play");
        return;
    }
    if (!IsActiveAndEnabled()) {
        LogWarning("audio: '", gameObject().name, "' is inactive and cannot play '", clip->Name(), "'");
        return;
    }
    if (!system_) system_ = world().System<AudioSystem>();
    if (!system_) {
        LogWarning("audio: no AudioSystem in the world; '", clip->Name(), "' stays silent");
        return;
    }
    // May be 0 when no voice is free, which the other methods read as not playing.
    voice_ = system_->StartVoice(*this, *clip);
}

void AudioSource::Stop() {
    if (system_ && voice_) system_->StopVoice(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const { return system_ && voice_ && system_->IsPlaying(voice_); }

double AudioSource::Time() const { return system_ && voice_ ? system_->VoiceTime(voice_) : 0.0; }

void AudioSource::OnDisable() { Stop(); }

}  // namespace rt
