/*
 * Holds the clips of the game's events and the small methods that play them, reached through the
 * static instance. The one-line methods hand their clip or list to Play or PlayRandom, while the
 * hit and thunder sounds also need a run in progress. The instance is set in Awake, so callers
 * must expect null before that and after OnDestroy.
 */
#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace rt {

class AudioClip;
class MenuToggle;

// The game's sound vocabulary: which clip belongs to which event, honouring the sound setting;
// the music setting silences the track at once.
class AudioManager final : public Component {
public:
    static AudioManager* instance;

    MenuToggle* soundToggle = nullptr;
    MenuToggle* musicToggle = nullptr;
    // Both multipliers are 0 or 1 and are rewritten by each Update. Play uses the sound one as a
    // gate, not as a volume.
    float soundMultiplier = 1;
    float musicMultiplier = 1;

    const AudioClip* backgroundSound = nullptr;
    std::vector<const AudioClip*> fistHitSound, fistMissSound, swordHitSound, swordMissSound;
    const AudioClip* coinCollectSound = nullptr;
    std::vector<const AudioClip*> thunderSound, startFatalitySound, endFatalitySound;
    const AudioClip* startingSound = nullptr;
    const AudioClip* gotItemCoinSound = nullptr;
    const AudioClip* gotItemItemSound = nullptr;
    const AudioClip* missionCompletedSound = nullptr;
    const AudioClip* itemScrollSound = nullptr;
    const AudioClip* tapSound = nullptr;

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void HitSound(bool isFist, bool isMiss, bool isCoin);
    void ThunderSound();
    void StartFatalitySound() { PlayRandom(startFatalitySound); }
    void EndFatalitySound() { PlayRandom(endFatalitySound); }
    void CoinCollectSound() { Play(coinCollectSound); }
    void GotItemCoinSound() { Play(gotItemCoinSound); }
    void GotItemItemSound() { Play(gotItemItemSound); }
    void MissionCompletedSound() { Play(missionCompletedSound); }
    void ItemScrollSound() { Play(itemScrollSound); }
    void TapSound() { Play(tapSound); }
    void StartGongSound() { Play(startingSound); }
    void OnGameStart();
    // The end of a run shares its clip with the start gong.
    void OnGameOver() { StartGongSound(); }

private:
    void Play(const AudioClip* clip);
    void PlayRandom(const std::vector<const AudioClip*>& clips);
    bool RunInProgress() const;
};

}  // namespace rt
