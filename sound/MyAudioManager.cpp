/*
 * Plays one-shots on pooled objects and the music on one looping source. A one-shot takes an
 * object out of audioPool and enters it in playing_ with its end time; Update moves it back once
 * game time gets there. The music volume is a fade level times the setting's multiplier, so fades
 * and setting do not overwrite each other. Awake must have built the music source before a music
 * call.
 */
#include "sound/MyAudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace rt {

MyAudioManager* MyAudioManager::Instance = nullptr;

void MyAudioManager::Awake() {
    if (Instance && Instance != this) {
        // A second player destroys its own game object before it makes a pool. The check in
        // OnDestroy keeps it from clearing the survivor's pointer.
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
    playing_.reserve(64);
    audioPool.reserve(64);
    audioParent = &world().CreateObject("AudioPool", &transform()).transform;
    for (int i = 0; i < initialPoolSize; ++i) MakePooledObject();
    GameObject& music = world().CreateObject("BackgroundMusic", &transform());
    bgMusicSource = &music.AddComponent<AudioSource>();
    bgMusicSource->loop = true;
    SetMusicLevel(bgMusicVolume);
}

void MyAudioManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MyAudioManager::MakePooledObject() {
    GameObject& o = world().CreateObject("PooledSound", audioParent);
    o.AddComponent<AudioSource>();
    o.SetActive(false);
    audioPool.push_back(&o);
    ++made_;
}

void MyAudioManager::Play2DSound(const AudioClip* clip, float volume, float pitch) {
    Play3DSound(clip, {0, 0, 0}, volume, pitch, 0, 1, 50);
}

void MyAudioManager::Play3DSound(const AudioClip* clip, Vec3 position, float volume, float pitch,
                                 float spatialBlend, float minDistance, float maxDistance) {
    if (!clip) return;
    // When every object is busy the pool grows by one, so no playing sound is cut off.
    if (audioPool.empty()) MakePooledObject();
    GameObject* o = audioPool.front();
    audioPool.erase(audioPool.begin());
    o->transform.SetPosition(position);
    o->SetActive(true);
    auto* source = o->GetComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->pitch = pitch;
    source->spatialBlend = spatialBlend;
    source->minDistance = minDistance;
    source->maxDistance = maxDistance;
    source->loop = false;
    source->Play();
    playing_.push_back({o, world().clock.time + clip->Length()});
}

void MyAudioManager::Update() {
    double now = world().clock.time;
    // The predicate also does the hand-back, which works because erase_if tests each entry exactly
    // once.
    std::erase_if(playing_, [this, now](const Playing& p) {
        if (now < p.until) return false;
        p.object->SetActive(false);
        audioPool.push_back(p.object);
        return true;
    });
}

void MyAudioManager::SetMusicLevel(float level) {
    musicLevel_ = level;
    bgMusicSource->volume = musicLevel_ * musicMultiplier_;
}

void MyAudioManager::SetMusicMultiplier(float multiplier) {
    if (multiplier == musicMultiplier_) return;
    musicMultiplier_ = multiplier;
    SetMusicLevel(musicLevel_);
}

void MyAudioManager::PlayBackgroundMusic(const AudioClip* clip) {
    if (!clip) {
        LogWarning("背景音乐剪辑为空");
        return;
    }
    if (isBgMusicPlaying && bgMusicSource->clip == clip && bgMusicSource->IsPlaying()) return;
    // A fade still running is stopped first, since two at once would both write the level.
    if (bgMusicRoutine) StopRoutine(bgMusicRoutine);
    isBgMusicPlaying = true;
    bgMusicRoutine = StartRoutine(FadeIn(clip));
}

Routine MyAudioManager::FadeIn(const AudioClip* clip) {
    if (bgMusicSource->IsPlaying()) co_await FadeOut();
    bgMusicSource->clip = clip;
    SetMusicLevel(0);
    bgMusicSource->Play();
    float elapsed = 0;
    while (elapsed < bgMusicFadeDuration) {
        elapsed += world().clock.deltaTime;
        SetMusicLevel(bgMusicVolume * std::clamp(elapsed / bgMusicFadeDuration, 0.f, 1.f));
        co_await NextFrame{};
    }
}

Routine MyAudioManager::FadeOut() {
    // Starting from the current level avoids a jump when a fade-in is interrupted: from 0.2 with a
    // one-second fade, the level is 0.15 after a quarter second.
    float v0 = musicLevel_;
    float elapsed = 0;
    for (;;) {
        // Testing before the step lets the zero level last one frame before the source stops.
        if (elapsed >= bgMusicFadeDuration) {
            bgMusicSource->Stop();
            co_return;
        }
        elapsed += world().clock.deltaTime;
        SetMusicLevel(v0 * (1 - std::clamp(elapsed / bgMusicFadeDuration, 0.f, 1.f)));
        co_await NextFrame{};
    }
}

}  // namespace rt
