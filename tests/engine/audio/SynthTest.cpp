/*
 * Checks the synthesised game sounds by measuring their samples: peak, loudness, silent edges, the
 * music's loop seam, and repeatability by seed. Most tests share one bank that is filled once,
 * while those that look at when clips are made or replaced build their own, as making a clip
 * changes its state for all later readers. The name list here is also the expected content of the
 * bank, so a sound added to or dropped from the game must be matched in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

namespace rt {
namespace {

// The static is filled on the first call and kept for the whole run, so a clip made for one test
// is not synthesised again for the next.
const SoundBank& Bank() {
    static const SoundBank bank = [] {
        SoundBank b;
        Synth::AddGameSounds(b);
        return b;
    }();
    return bank;
}

// Four families of three takes and ten single sounds make 22 names. Music is left out, since it
// loops and need not start or end at silence.
std::vector<std::string> OneShotNames() {
    std::vector<std::string> names;
    for (const char* family : {"FistHit", "FistMiss", "SwordHit", "SwordMiss"})
        for (int take = 0; take < 3; ++take) names.push_back(family + std::to_string(take));
    for (const char* single : {"Coin", "Gong", "Thunder", "FatalityStart", "FatalityEnd", "CoinAward",
                               "ItemAward", "MissionComplete", "CarouselScroll", "ButtonTap"})
        names.emplace_back(single);
    return names;
}

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (int16_t s : clip.Samples()) peak = std::max(peak, std::fabs(s * AudioClip::kSampleScale));
    return peak;
}

// Summed in double, as a long clip adds up very many small squares. An empty clip would divide by
// zero, so callers check for frames first.
float Rms(const AudioClip& clip) {
    double sum = 0;
    for (int16_t s : clip.Samples()) {
        double v = s * AudioClip::kSampleScale;
        sum += v * v;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.Samples().size())));
}

// The loudest sample within `seconds` of one end.
float EdgePeak(const AudioClip& clip, double seconds, bool atEnd) {
    // Capped at the clip's length, so a clip shorter than `seconds` is read whole and never past
    // its end.
    auto frames = std::min(clip.Frames(), static_cast<size_t>(seconds * AudioClip::kSampleRate));
    float peak = 0;
    for (size_t n = 0; n < frames; ++n) {
        // From the end, n = 0 is the last frame and n counts backwards.
        size_t f = atEnd ? clip.Frames() - 1 - n : n;
        for (int c = 0; c < clip.Channels(); ++c) peak = std::max(peak, std::fabs(clip.At(f, c)));
    }
    return peak;
}

// The peak must sit at -3 dB, an amplitude of about 0.708, within 0.1 dB. A failed ASSERT here
// leaves only this helper; the calling test goes on.
void ExpectAudibleAndPeaked(const AudioClip& clip) {
    ASSERT_GT(clip.Frames(), 0u);
    float peak = Peak(clip);
    EXPECT_LE(peak, 1.f);
    EXPECT_NEAR(20 * std::log10(peak), -3.0, 0.1);
    EXPECT_GT(Rms(clip), 0.01f);
}

TEST(Synth, EveryOneShotIsAudiblePeakedAndStartsAndEndsAtSilence) {
    for (const std::string& name : OneShotNames()) {
        SCOPED_TRACE(name);
        const AudioClip* clip = Bank().Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        ExpectAudibleAndPeaked(*clip);
        EXPECT_LT(clip->Length(), 6.0);
        for (int c = 0; c < clip->Channels(); ++c) {
            // 0.001 is about 33 steps of a 16-bit sample: near enough to zero that starting or
            // stopping there makes no click.
            EXPECT_LT(std::fabs(clip->At(0, c)), 1e-3f);
            EXPECT_LT(std::fabs(clip->At(clip->Frames() - 1, c)), 1e-3f);
        }
        // The last milliseconds fade out rather than stop.
        EXPECT_LT(EdgePeak(*clip, 0.002, true), 0.02f);
    }
}

TEST(Synth, MusicIsALongStereoLoopWithoutASeam) {
    const AudioClip* music = Bank().Get("Music");
    ASSERT_NE(music, nullptr);
    ExpectAudibleAndPeaked(*music);
    EXPECT_EQ(music->Channels(), 2);
    EXPECT_GE(music->Length(), 20.0);
    EXPECT_LE(music->Length(), 40.0);

    // The jump from the last frame back to the first is no bigger than the music's own
    // ordinary steps from one frame to the next.
    for (int c = 0; c < 2; ++c) {
        std::vector<float> steps;
        steps.reserve(music->Frames());
        for (size_t f = 1; f < music->Frames(); ++f)
            steps.push_back(std::fabs(music->At(f, c) - music->At(f - 1, c)));
        // The place of the 99th percentile: of 1000 steps, index 990. Taking it rather than the
        // maximum keeps a few sharp attacks from excusing a bad seam.
        auto p99 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
        // Puts the right value at p99 without sorting the rest, which is enough as only that one
        // is read.
        std::nth_element(steps.begin(), p99, steps.end());
        float seam = std::fabs(music->At(0, c) - music->At(music->Frames() - 1, c));
        EXPECT_LE(seam, *p99) << "channel " << c;
    }
    // And the loudness carries on over the seam: the last and first half seconds match.
    auto level = [&](size_t from, size_t frames) {
        double sum = 0;
        for (size_t f = from; f < from + frames; ++f)
            sum += std::fabs(music->At(f, 0)) + std::fabs(music->At(f, 1));
        return sum / static_cast<double>(frames);
    };
    const size_t half = AudioClip::kSampleRate / 2;
    double end = level(music->Frames() - half, half), start = level(0, half);
    // A factor of five either way leaves room for the music's own dynamics, yet catches a loop
    // that fades in or out at its ends.
    EXPECT_GT(start, 0.2 * end);
    EXPECT_LT(start, 5 * end);
}

// A length given ahead must be the length the recipe makes, or voices would end early or late.
TEST(Synth, TheGameSoundsAreMadeOnFirstUseAndLengthsKnownAheadAreTheMadeOnes) {
    // A bank of its own, because the shared one may already hold clips made by other tests.
    SoundBank fresh;
    Synth::AddGameSounds(fresh);
    for (const AudioClip* clip : fresh.All()) EXPECT_FALSE(clip->Ready()) << clip->Name();
    EXPECT_EQ(fresh.Get("Music")->Frames(), Synth::kMusicFrames);
    for (const AudioClip* clip : fresh.All()) {
        // Asking for the length makes a clip whose length was not given ahead, so Ready must be
        // read after this and not before.
        size_t ahead = clip->Frames();
        if (clip->Ready()) continue;  // its length is only known once made
        EXPECT_EQ(ahead, Bank().Get(clip->Name())->Frames()) << clip->Name();
    }
    // One clip of each kind is pinned down: Gong's length was known ahead, FistMiss0 had to be
    // made to tell it.
    EXPECT_FALSE(fresh.Get("Gong")->Ready());
    EXPECT_TRUE(fresh.Get("FistMiss0")->Ready());
}

TEST(Synth, SameSeedSameSoundOtherSeedAnotherTake) {
    AudioClip a = Synth::FistHit("a", 5), b = Synth::FistHit("b", 5), c = Synth::FistHit("c", 6);
    EXPECT_TRUE(std::ranges::equal(a.Samples(), b.Samples()));
    EXPECT_FALSE(std::ranges::equal(a.Samples(), c.Samples()));
    EXPECT_FALSE(std::ranges::equal(Bank().Get("SwordHit0")->Samples(), Bank().Get("SwordHit1")->Samples()));
}

TEST(SoundBank, HoldsTheGameSoundsAndAnswersNullForUnknownNames) {
    EXPECT_EQ(Bank().Size(), OneShotNames().size() + 1);
    EXPECT_EQ(Bank().Get("NoSuchSound"), nullptr);
    EXPECT_FALSE(Bank().Has("NoSuchSound"));

    SoundBank bank;
    bank.Add(AudioClip("x", std::vector<float>(10, 0.1f)));
    const AudioClip* first = bank.Get("x");
    bank.Add(AudioClip("y", std::vector<float>(10, 0.2f)));
    EXPECT_EQ(bank.Get("x"), first);  // adding more keeps earlier clips in place
    // A name already held is replaced: "x" now has 20 frames and the bank still counts two clips.
    bank.Add(AudioClip("x", std::vector<float>(20, 0.3f)));
    EXPECT_EQ(bank.Get("x")->Frames(), 20u);
    EXPECT_EQ(bank.All().size(), 2u);
}

}  // namespace
}  // namespace rt
