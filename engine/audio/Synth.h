#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace rt {

class SoundBank;

// The game's sounds, made from nothing. Each recipe is a pure function of its
// seed: the same seed gives the same samples; different seeds give variants of one sound.
// One-shots start and end at silence; every clip peaks at -3 dBFS.
class Synth final {
public:
    static AudioClip FistHit(std::string name, uint64_t seed);          // body thud
    static AudioClip FistMiss(std::string name, uint64_t seed);         // low swoosh
    static AudioClip SwordHit(std::string name, uint64_t seed);         // blade clang
    static AudioClip SwordMiss(std::string name, uint64_t seed);        // thin whistling swoosh
    static AudioClip Coin(std::string name, uint64_t seed);             // bright two-note chime
    static AudioClip CoinAward(std::string name, uint64_t seed);        // arpeggio of chimes
    static AudioClip ItemAward(std::string name, uint64_t seed);        // sparkling rising arpeggio
    static AudioClip MissionComplete(std::string name, uint64_t seed);  // short fanfare
    static AudioClip CarouselScroll(std::string name, uint64_t seed);   // soft tick
    static AudioClip ButtonTap(std::string name, uint64_t seed);        // soft click
    static AudioClip Gong(std::string name, uint64_t seed);
    static AudioClip Thunder(std::string name, uint64_t seed);
    static AudioClip FatalityStart(std::string name, uint64_t seed);  // rising whoosh and drums
    static AudioClip FatalityEnd(std::string name, uint64_t seed);    // heavy impact with ring
    // A calm pentatonic loop, about 25 s, whose end runs on into its start.
    static AudioClip Music(std::string name, uint64_t seed);
    // Eight bars of eight eighths at 76 beats a minute, known before the music is made.
    static constexpr size_t kMusicFrames = 17408 * 8 * 8;

    // Every sound the game names: "FistHit0".."FistHit2", "FistMiss0".."2", "SwordHit0".."2",
    // "SwordMiss0".."2", "Coin", "Gong", "Thunder", "FatalityStart", "FatalityEnd",
    // "CoinAward", "ItemAward", "MissionComplete", "CarouselScroll", "ButtonTap", "Music".
    // Each is made on first use (AudioClip::Later), so adding them costs next to nothing.
    static void AddGameSounds(SoundBank& bank);
};

}  // namespace rt
