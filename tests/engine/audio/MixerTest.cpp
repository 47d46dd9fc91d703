/*
 * Exercises the mixer wholly in memory: a test describes voices as VoiceMix entries, hands them to
 * Apply, and pulls interleaved stereo blocks with Render to look at single samples. Apply takes
 * the whole set of wanted voices, so an id left out is faded to silence and an id sent again goes
 * on from where it was. Playback position and gain live in the mixer between Render calls, so
 * consecutive blocks are consecutive sound. A voice points at its clip, so clips are declared
 * before the mixer and outlive it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace rt {
namespace {

// The cast drops the fraction of a frame, so one is added to cover the whole ramp.
constexpr size_t kRampFrames = static_cast<size_t>(Mixer::kRampSeconds * AudioClip::kSampleRate) + 1;
// Clips keep 16-bit samples: a level is heard to within one step of it.
constexpr float kStep = AudioClip::kSampleScale;

// Two floats a frame: the left sample of frame f is at 2 * f and the right one at 2 * f + 1.
std::vector<float> Render(Mixer& mixer, size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.Render(out);
    return out;
}

TEST(Mixer, PlaysAVoiceAtItsGains) {
    AudioClip clip = test::SteadyClip(0.1, 0.5f);
    Mixer mixer;
    // The right gain halves the level, so 0.5 is heard as 0.5 on the left and 0.25 on the right.
    VoiceMix v{1, &clip, 1.f, 0.5f, 1.f, false};
    mixer.Apply({&v, 1});
    auto out = Render(mixer, 256);
    // A new voice starts at its gain at once: the attack is not smeared.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    // Samples 510 and 511 are frame 255, the last one, so the gains hold through the block.
    EXPECT_FLOAT_EQ(out[510], 0.5f);
    EXPECT_FLOAT_EQ(out[511], 0.25f);
}

TEST(Mixer, StereoClipKeepsItsChannels) {
    std::vector<float> samples;
    for (int i = 0; i < 1000; ++i) samples.insert(samples.end(), {0.3f, -0.2f});
    AudioClip clip("stereo", samples, 2);
    Mixer mixer;
    VoiceMix v{1, &clip, 1.f, 1.f, 1.f, false};
    mixer.Apply({&v, 1});
    auto out = Render(mixer, 100);
    EXPECT_NEAR(out[20], 0.3f, kStep);
    EXPECT_NEAR(out[21], -0.2f, kStep);
}

TEST(Mixer, PitchChangesHowLongAVoiceSounds) {
    struct Case {
        float pitch;
        size_t heardFrames;
    };
    // A clip of 1000 frames lasts 1000 / pitch: 500 at double speed, 2000 at half. Rendering 3000
    // lets the slowest case end within the block, which the sounding count relies on.
    const Case cases[] = {{1.f, 1000}, {2.f, 500}, {0.5f, 2000}};
    for (const Case& c : cases) {
        AudioClip clip("c", std::vector<float>(1000, 0.5f), 1);
        Mixer mixer;
        VoiceMix v{1, &clip, 1.f, 1.f, c.pitch, false};
        mixer.Apply({&v, 1});
        auto out = Render(mixer, 3000);
        size_t heard = 0;
        for (size_t f = 0; f < 3000; ++f)
            if (out[2 * f] != 0) heard = f + 1;
        EXPECT_NEAR(static_cast<double>(heard), static_cast<double>(c.heardFrames), 2.0)
            << "pitch " << c.pitch;
        EXPECT_EQ(mixer.SoundingCount(), 0);
    }
}

TEST(Mixer, EndedVoiceIsNotRestartedWhileStillSubmitted) {
    AudioClip clip("c", std::vector<float>(100, 0.5f), 1);
    Mixer mixer;
    VoiceMix v{7, &clip, 1.f, 1.f, 1.f, false};
    mixer.Apply({&v, 1});
    Render(mixer, 200);
    // The 100-frame clip ended inside the first block. Submitting the same id again must not count
    // as a new voice.
    mixer.Apply({&v, 1});
    auto out = Render(mixer, 200);
    for (float s : out) EXPECT_EQ(s, 0.f);
}

TEST(Mixer, LoopWrapsWithoutAGap) {
    AudioClip clip("c", std::vector<float>(100, 0.5f), 1);
    Mixer mixer;
    VoiceMix v{1, &clip, 1.f, 1.f, 1.f, true};
    mixer.Apply({&v, 1});
    auto out = Render(mixer, 1000);
    // Ten passes over the clip: a bad wrap would show as a dip near frame 100, 200 and so on.
    for (size_t f = 0; f < 1000; ++f) ASSERT_FLOAT_EQ(out[2 * f], 0.5f) << "frame " << f;
    EXPECT_EQ(mixer.SoundingCount(), 1);
}

// A stop or a volume jump moves the gain in a short ramp: no step larger than the ramp's.
TEST(Mixer, StopsAndGainChangesAreRampedNotClicked) {
    AudioClip clip = test::SteadyClip(1.0, 0.8f);
    Mixer mixer;
    VoiceMix v{1, &clip, 1.f, 1.f, 1.f, true};
    mixer.Apply({&v, 1});
    Render(mixer, 64);
    v.gainLeft = v.gainRight = 0.1f;
    mixer.Apply({&v, 1});
    // Twice the ramp's length, so the gain has settled at 0.1 (0.8 * 0.1 = 0.08 heard) before the
    // stop begins.
    auto down = Render(mixer, 2 * kRampFrames);
    // An empty set is how a stop is asked for: voice 1 is no longer wanted.
    mixer.Apply({});
    auto stop = Render(mixer, 2 * kRampFrames);

    // The steepest ramp allowed is the full 0.8 spread over the ramp's frames, with 5% for
    // rounding. `previous` runs on from one block into the next, so the joins are checked too.
    const float maxStep = 0.8f / static_cast<float>(kRampFrames - 1) * 1.05f;
    float previous = 0.8f;
    for (const auto* block : {&down, &stop})
        for (size_t f = 0; f < block->size() / 2; ++f) {
            float s = (*block)[2 * f];
            EXPECT_LE(std::fabs(s - previous), maxStep) << "frame " << f;
            previous = s;
        }
    EXPECT_NEAR(down.back(), 0.08f, kStep);
    EXPECT_EQ(stop.back(), 0.f);
    EXPECT_EQ(mixer.SoundingCount(), 0);
}

TEST(Mixer, AVoiceWaitsSilentlyForItsClipAndThenFadesIn) {
    auto frames = static_cast<size_t>(3 * AudioClip::kSampleRate);
    AudioClip clip = AudioClip::Later(
        "later", [] { return test::SteadyClip(3.0, 0.5f); }, frames);
    Mixer mixer;
    VoiceMix v{1, &clip, 1.f, 1.f, 1.f, true};
    mixer.Apply({&v, 1});
    auto waiting = Render(mixer, 256);
    EXPECT_FALSE(clip.Ready());
    EXPECT_EQ(*std::max_element(waiting.begin(), waiting.end()), 0.f);

    clip.Make();
    auto rising = Render(mixer, 256);
    // Index 2 is the left sample of frame 1; frame 0 may still be at zero gain.
    EXPECT_GT(rising[2], 0.f);
    // After 256 frames a linear fade has reached 256 / (fade frames) of the clip's 0.5, with 5% to
    // spare.
    EXPECT_LT(rising.back(), 0.5f * 256 / (Mixer::kFadeInSeconds * AudioClip::kSampleRate) * 1.05f);
    EXPECT_LT(rising[0], rising.back());
    Render(mixer, static_cast<size_t>(Mixer::kFadeInSeconds * AudioClip::kSampleRate));
    EXPECT_FLOAT_EQ(Render(mixer, 4)[0], 0.5f);  // from the start of the clip, at full gain
}

TEST(Mixer, LoudPileUpsBendInsteadOfClipping) {
    AudioClip clip = test::SteadyClip(0.1, 0.5f);
    // Two voices sum to 1.0 and eight to 4.0. Both must come out loud but never above 1.
    for (VoiceId count : {2u, 8u}) {
        Mixer mixer;
        std::vector<VoiceMix> voices;
        for (VoiceId id = 1; id <= count; ++id) voices.push_back({id, &clip, 1.f, 1.f, 1.f, false});
        mixer.Apply(voices);
        auto out = Render(mixer, 64);
        EXPECT_GT(out[0], 0.9f) << count << " voices";
        EXPECT_LE(out[0], 1.f) << count << " voices";
        if (count == 2) {
            EXPECT_LT(out[0], 0.99f);  // a sum of 1.0 is already bent below the top
        }
    }
}

}  // namespace
}  // namespace rt
