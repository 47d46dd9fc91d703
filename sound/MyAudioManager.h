#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/util/Vec.h"

namespace rt {

class AudioClip;
class AudioSource;
class GameObject;
class Transform;

// The sound player: one-shots from a pool of reusable sound objects, and one looping music
// track that fades out and in when it changes.
class MyAudioManager final : public Component {
public:
    static MyAudioManager* Instance;

    int initialPoolSize = 10;
    float bgMusicVolume = 0.5f;
    float bgMusicFadeDuration = 1;
    // Idle sound objects, oldest first. A vector keeps its room, so reuse never allocates.
    std::vector<GameObject*> audioPool;
    Transform* audioParent = nullptr;
    AudioSource* bgMusicSource = nullptr;
    bool isBgMusicPlaying = false;
    RoutineId bgMusicRoutine = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Play2DSound(const AudioClip* clip, float volume, float pitch);
    void Play3DSound(const AudioClip* clip, Vec3 position, float volume, float pitch, float spatialBlend,
                     float minDistance, float maxDistance);
    void PlayBackgroundMusic(const AudioClip* clip);
    // The music setting: 0 silences the track at once and 1 brings it back, whatever the fades
    // are doing underneath.
    void SetMusicMultiplier(float multiplier);
    // The track's level as the fades have it, before the music setting.
    float MusicLevel() const { return musicLevel_; }
    // Objects made for the pool so far (it grows when every one is busy and never shrinks).
    size_t PoolObjectCount() const { return made_; }

private:
    void MakePooledObject();
    // A sound object goes back to the pool once its clip has played, in game time.
    struct Playing {
        GameObject* object;
        double until;
    };
    std::vector<Playing> playing_;
    Routine FadeIn(const AudioClip* clip);
    Routine FadeOut();
    void SetMusicLevel(float level);
    size_t made_ = 0;
    float musicLevel_ = 0;
    float musicMultiplier_ = 1;
};

}  // namespace rt
