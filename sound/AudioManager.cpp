/*
 * Turns game events into one-shot sounds through the shared MyAudioManager. Update reads the two
 * menu toggles every frame: the sound result gates Play, and the music result is passed on to the
 * player. A missing player, clip or clip list leaves an event silent.
 */
#include "sound/AudioManager.h"

#include "core/SceneManager.h"
#include "engine/scene/World.h"
#include "sound/MyAudioManager.h"
#include "ui/MenuToggle.h"

namespace rt {

AudioManager* AudioManager::instance = nullptr;

void AudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AudioManager::Start() {
    if (MyAudioManager::Instance) MyAudioManager::Instance->PlayBackgroundMusic(backgroundSound);
    // The gong of the very first launch sounds whatever the setting.
    if (SceneManager::instance && SceneManager::instance->firstStart && MyAudioManager::Instance)
        MyAudioManager::Instance->Play2DSound(startingSound, 1, 1);
}

void AudioManager::Update() {
    // A missing toggle counts as on.
    soundMultiplier = !soundToggle || soundToggle->isOn ? 1.f : 0.f;
    musicMultiplier = !musicToggle || musicToggle->isOn ? 1.f : 0.f;
    if (MyAudioManager::Instance) MyAudioManager::Instance->SetMusicMultiplier(musicMultiplier);
}

bool AudioManager::RunInProgress() const { return SceneManager::instance && SceneManager::instance->gameStarted; }

void AudioManager::Play(const AudioClip* clip) {
    if (soundMultiplier == 0 || !clip || !MyAudioManager::Instance) return;
    MyAudioManager::Instance->Play2DSound(clip, 1, 1);
}

void AudioManager::PlayRandom(const std::vector<const AudioClip*>& clips) {
    if (clips.empty()) return;
    // The size is an excluded upper bound: three clips give an index from 0 to 2.
    Play(clips[static_cast<size_t>(world().random.Range(0, static_cast<int>(clips.size())))]);
}

void AudioManager::HitSound(bool isFist, bool isMiss, bool isCoin) {
    if (!RunInProgress()) return;
    // A coin takes the miss clips even when isMiss is false.
    bool miss = isMiss || isCoin;
    if (isFist)
        PlayRandom(miss ? fistMissSound : fistHitSound);
    else
        PlayRandom(miss ? swordMissSound : swordHitSound);
}

void AudioManager::ThunderSound() {
    if (RunInProgress()) PlayRandom(thunderSound);
}

void AudioManager::OnGameStart() {
    SceneManager* scene = SceneManager::instance;
    // Start has already sounded the gong for the first launch, so this call only clears the flag;
    // later calls play it.
    if (scene && scene->firstStart) {
        scene->firstStart = false;
        return;
    }
    StartGongSound();
}

}  // namespace rt
