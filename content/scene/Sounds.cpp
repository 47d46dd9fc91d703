/*
 * Builds one shared bank of synthesized clips and hands pointers from it to the audio manager's
 * fields. If the world has an audio system, the clips are first queued for preparation with the
 * music last.
 */
#include "content/scene/Sounds.h"

#include <algorithm>
#include <initializer_list>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/scene/World.h"
#include "sound/AudioManager.h"

namespace rt {

namespace {

const SoundBank& GameSounds() {
    // A function's static is built on the first call only, and it lives until the program ends, so
    // the pointers handed out from the bank outlast any one scene.
    static const SoundBank bank = [] {
        SoundBank b;
        Synth::AddGameSounds(b);
        return b;
    }();
    return bank;
}

// Collects the numbered variants of a sound: "FistHit" gives FistHit0, FistHit1 and FistHit2. A
// number the bank lacks is skipped, so the list may be shorter than three or empty.
std::vector<const AudioClip*> Set(const SoundBank& bank, const char* stem) {
    std::vector<const AudioClip*> clips;
    for (int i = 0; i < 3; ++i)
        if (auto* c = bank.Get(std::string(stem) + std::to_string(i))) clips.push_back(c);
    return clips;
}

}  // namespace

void AssignSounds(AudioManager& audio) {
    const SoundBank& bank = GameSounds();
    // The music is the one long piece; the short sounds are made before it.
    if (auto* system = audio.world().System<AudioSystem>()) {
        std::vector<const AudioClip*> clips = bank.All();
        // Moves the music to the end and keeps the others in their order: Gong, Music, Coin
        // becomes Gong, Coin, Music.
        std::stable_partition(clips.begin(), clips.end(),
                              [](const AudioClip* c) { return c->Name() != "Music"; });
        system->Prepare(std::move(clips));
    }
    audio.backgroundSound = bank.Get("Music");
    audio.fistHitSound = Set(bank, "FistHit");
    audio.fistMissSound = Set(bank, "FistMiss");
    audio.swordHitSound = Set(bank, "SwordHit");
    audio.swordMissSound = Set(bank, "SwordMiss");
    audio.coinCollectSound = bank.Get("Coin");
    audio.thunderSound = {bank.Get("Thunder")};
    audio.startFatalitySound = {bank.Get("FatalityStart")};
    audio.endFatalitySound = {bank.Get("FatalityEnd")};
    audio.startingSound = bank.Get("Gong");
    audio.gotItemCoinSound = bank.Get("CoinAward");
    audio.gotItemItemSound = bank.Get("ItemAward");
    audio.missionCompletedSound = bank.Get("MissionComplete");
    audio.itemScrollSound = bank.Get("CarouselScroll");
    audio.tapSound = bank.Get("ButtonTap");
}

}  // namespace rt
