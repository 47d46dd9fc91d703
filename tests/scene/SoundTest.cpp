/*
 * Checks the pool of sound objects and the background music through the audio player's own state.
 * Sounds take objects from the pool and give them back as frames pass, so counts are read before
 * and after stepping. Hit sounds also depend on whether a run has started.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "sound/AudioManager.h"
#include "sound/MyAudioManager.h"
#include "tests/scene/GameWorld.h"

namespace rt {

namespace {
AudioClip Tone(const char* name, double seconds) {
    return AudioClip(name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.1f));
}
}  // namespace

TEST(Sound, TheEleventhSoundGrowsThePoolWhichNeverShrinks) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.Step();
    MyAudioManager& player = *MyAudioManager::Instance;
    size_t made = player.PoolObjectCount();
    AudioClip clip = Tone("blip", 0.5);
    // No frame passes between the calls, so no clip can end and hand its object back: eleven
    // sounds need eleven objects at once.
    for (int i = 0; i < 11; ++i) player.Play2DSound(&clip, 1, 1);
    EXPECT_EQ(player.PoolObjectCount(), std::max<size_t>(made, 11));
    EXPECT_TRUE(player.audioPool.empty());
    g.StepSeconds(0.6);  // every one has played out and is back
    EXPECT_EQ(player.audioPool.size(), player.PoolObjectCount());
    EXPECT_EQ(player.PoolObjectCount(), std::max<size_t>(made, 11));
}

TEST(Sound, HitSoundsWaitForARunAndTheSameTrackIsNotRestarted) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.Step();
    MyAudioManager& player = *MyAudioManager::Instance;
    // A sound that starts takes an object out, so an unchanged size means silence. Starting a run
    // may play other sounds too, which is why hitPlaying looks for the clip itself.
    size_t idle = player.audioPool.size();
    // A hit sound plays on a sound object taken from the pool.
    auto hitPlaying = [&] {
        const auto& hits = AudioManager::instance->fistHitSound;
        for (Transform* t : player.audioParent->Children())
            if (auto* s = t->gameObject().GetComponent<AudioSource>();
                s && s->IsPlaying() && std::find(hits.begin(), hits.end(), s->clip) != hits.end())
                return true;
        return false;
    };
    AudioManager::instance->HitSound(true, false, false);
    EXPECT_EQ(player.audioPool.size(), idle);  // silent before a run
    EXPECT_FALSE(hitPlaying());
    g.StepSeconds(0.6);
    SceneManager::instance->StartGame();
    AudioManager::instance->HitSound(true, false, false);
    EXPECT_TRUE(hitPlaying());

    const AudioClip* track = player.bgMusicSource->clip;
    ASSERT_NE(track, nullptr);
    // Restarting the track would start another fade under a new id, so an equal id shows the
    // running one was left alone.
    RoutineId fade = player.bgMusicRoutine;
    player.PlayBackgroundMusic(track);
    EXPECT_EQ(player.bgMusicRoutine, fade);  // asking for the playing track changes nothing
    player.PlayBackgroundMusic(nullptr);   // only a warning
    EXPECT_EQ(player.bgMusicSource->clip, track);
}

}  // namespace rt
