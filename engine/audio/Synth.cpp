#include "engine/audio/Synth.h"

#include <future>

#include "engine/audio/SoundBank.h"

namespace rt {

void Synth::AddGameSounds(SoundBank& bank) {
    // The music is the one long piece: it is made beside the rest and joined before return.
    auto music = std::async(std::launch::async, [] { return Music("Music", 7); });
    using Recipe = AudioClip (*)(std::string, uint64_t);
    struct Family {
        const char* name;
        Recipe recipe;
    };
    // Three takes of each strike so repeats do not sound mechanical.
    constexpr Family kStrikes[] = {{"FistHit", &Synth::FistHit}, {"FistMiss", &Synth::FistMiss},
                                   {"SwordHit", &Synth::SwordHit}, {"SwordMiss", &Synth::SwordMiss}};
    for (const Family& f : kStrikes)
        for (int take = 0; take < 3; ++take)
            bank.Add(f.recipe(f.name + std::to_string(take), 101 + static_cast<uint64_t>(take)));

    constexpr Family kSingles[] = {
        {"Coin", &Synth::Coin},
        {"Gong", &Synth::Gong},
        {"Thunder", &Synth::Thunder},
        {"FatalityStart", &Synth::FatalityStart},
        {"FatalityEnd", &Synth::FatalityEnd},
        {"CoinAward", &Synth::CoinAward},
        {"ItemAward", &Synth::ItemAward},
        {"MissionComplete", &Synth::MissionComplete},
        {"CarouselScroll", &Synth::CarouselScroll},
        {"ButtonTap", &Synth::ButtonTap},
    };
    for (const Family& f : kSingles) bank.Add(f.recipe(f.name, 7));
    bank.Add(music.get());
}

}  // namespace rt
