#include "engine/audio/Synth.h"

#include "engine/audio/SoundBank.h"

namespace rt {

void Synth::AddGameSounds(SoundBank& bank) {
    using Recipe = AudioClip (*)(std::string, uint64_t);
    auto later = [&bank](std::string name, Recipe recipe, uint64_t seed, size_t frames) {
        bank.Add(AudioClip::Later(
            name, [name, recipe, seed] { return recipe(name, seed); }, frames));
    };
    // Frames as made, for the recipes whose length does not depend on the seed: timing their
    // voices never makes them. 0: made when first timed.
    struct Family {
        const char* name;
        Recipe recipe;
        size_t frames;
    };
    // Three takes of each strike so repeats do not sound mechanical.
    constexpr Family kStrikes[] = {{"FistHit", &Synth::FistHit, 13230},
                                   {"FistMiss", &Synth::FistMiss, 0},
                                   {"SwordHit", &Synth::SwordHit, 44100},
                                   {"SwordMiss", &Synth::SwordMiss, 0}};
    for (const Family& f : kStrikes)
        for (int take = 0; take < 3; ++take)
            later(f.name + std::to_string(take), f.recipe, 101 + static_cast<uint64_t>(take), f.frames);

    constexpr Family kSingles[] = {
        {"Coin", &Synth::Coin, 51597},
        {"Gong", &Synth::Gong, 185220},
        {"Thunder", &Synth::Thunder, 189630},
        {"FatalityStart", &Synth::FatalityStart, 83349},
        {"FatalityEnd", &Synth::FatalityEnd, 119070},
        {"CoinAward", &Synth::CoinAward, 100328},
        {"ItemAward", &Synth::ItemAward, 113999},
        {"MissionComplete", &Synth::MissionComplete, 80703},
        {"CarouselScroll", &Synth::CarouselScroll, 1985},
        {"ButtonTap", &Synth::ButtonTap, 3528},
    };
    for (const Family& f : kSingles) later(f.name, f.recipe, 7, f.frames);
    later("Music", &Synth::Music, 7, kMusicFrames);
}

}  // namespace rt
