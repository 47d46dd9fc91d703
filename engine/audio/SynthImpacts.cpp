// Big sounds: the gong, thunder and the two halves of a finishing move.
#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthDsp.h"

namespace rt {

using namespace dsp;

// The seed reaches only the mallet's noise, so gongs from different seeds share the same ring. Dry
// sound is built in mono, then widened, given its room and finished.
AudioClip Synth::Gong(std::string name, uint64_t seed) {
    Noise noise(seed);
    // Tam-tam like partials; each comes twice, a hair apart, for the slow beating shimmer.
    constexpr Partial kPartials[] = {
        {1.f, 1.f, 3.f},      {1.004f, 0.6f, 2.8f},  {1.52f, 0.8f, 2.4f},  {1.527f, 0.5f, 2.2f},
        {2.03f, 0.7f, 2.f},   {2.49f, 0.55f, 1.7f},  {2.94f, 0.5f, 1.4f},  {3.41f, 0.45f, 1.2f},
        {3.98f, 0.35f, 1.f},  {4.51f, 0.3f, 0.8f},   {5.26f, 0.25f, 0.6f}, {6.1f, 0.2f, 0.5f},
        {7.3f, 0.15f, 0.4f},  {8.62f, 0.1f, 0.35f},  {10.2f, 0.07f, 0.3f}, {12.1f, 0.05f, 0.25f}};
    const float baseHz = 147;  // D3
    // The pair at 1.52 and 1.527 lies 0.007 * 147, about 1 Hz, apart and so beats about once a
    // second; 1 and 1.004 take about 1.7 seconds. Raising baseHz speeds up both.
    Buffer mono = Partials(baseHz, 3.8f, kPartials, 0.008f);
    // The padded mallet: a dull thump and a puff of low noise.
    Buffer mallet(Frames(0.4));
    SineRecursor thump(baseHz * 0.5f);
    Envelope thumpEnv(0.004f, 0.09f), puff(0.002f, 0.025f);
    OnePole lp;
    float c = OnePole::Coefficient(1200);
    for (float& m : mallet) m = thump.Next() * thumpEnv.Next() + 0.5f * lp.Lowpass(noise.Next(), c) * puff.Next();
    AddAt(mono, mallet, 0, 1.2f, 1);
    // The dry sound must reach silence before the reverb lengthens the buffer by 0.4 seconds, or
    // its cut end would be heard inside the tail.
    FadeEdges(mono, 1, 0, 0.8f);
    Buffer stereo = ToStereo(mono);
    AddReverb(stereo, Reverb(1.f, 2.5f, 0.45f), 0.25f, 0.4f);
    return Finish(std::move(name), std::move(stereo), 2, 0.002f, 0.9f);
}

AudioClip Synth::Thunder(std::string name, uint64_t seed) {
    Noise noise(seed);
    // A reference, not a copy: gate levels, roll times and noise samples all come from one stream,
    // so adding or moving a draw changes everything after it for the same seed.
    Random& r = noise.Generator();
    Buffer mono(Frames(3.8));

    // The crack: bright noise and a crackle of gated bursts.
    Envelope crackEnv(0.003f, 0.06f), crackleEnv(0.004f, 0.25f);
    OnePole crackHp;
    float hpc = OnePole::Coefficient(1500);
    Biquad crackleBand;
    crackleBand.Set(Biquad::Kind::Bandpass, 2500, 0.7f);
    float gate = 0;
    // Two seconds are enough: the crackle's 0.25 second time constant has passed about eight times
    // by then. This loop assigns its samples and the rumble adds to them, so it has to run first.
    for (size_t i = 0; i < Frames(2.0); ++i) {
        // A new gate level is drawn every 176 samples. About a third of these blocks sound, at 0.4
        // to 1, and the rest are silent. The gate scales the band-pass output, so the filter keeps
        // running through the gaps.
        if (i % Frames(0.004) == 0) gate = r.Value() < 0.35f ? r.Range(0.4f, 1.f) : 0.f;
        float n = noise.Next();
        mono[i] = 0.8f * crackHp.Highpass(n, hpc) * crackEnv.Next() + 0.5f * gate * crackleBand.Process(n) * crackleEnv.Next();
    }

    // The rumble: brown noise in two low bands, swelling in a few rolls.
    struct Roll {
        size_t at;
        float gain;
    };
    Roll rolls[5];
    // The latest start, 2.2 seconds, lies inside the 3.8 second buffer. A roll starts only when
    // the loop index equals its start exactly, so one placed past the end would never sound.
    for (Roll& roll : rolls) roll = {Frames(r.Range(0.1f, 2.2f)), r.Range(0.4f, 1.f)};
    Envelope main(0.08f, 1.3f);
    Biquad low, body;
    low.Set(Biquad::Kind::Lowpass, 120, 0.8f);
    body.Set(Biquad::Kind::Lowpass, 320, 0.7f);
    float brown = 0;
    // The rise is a fixed step per sample, so a roll of gain 1 takes 0.15 seconds to peak and one
    // of 0.5 half that. The fall is a factor per sample with a 0.6 second time constant.
    const float rollRise = 1.f / (0.15f * kRate);
    const float rollFall = std::exp(-1.f / (0.6f * kRate));
    float rollLevel[5] = {};
    float rollRising[5] = {};
    for (size_t i = 0; i < mono.size(); ++i) {
        // A leaky sum of white noise. The 0.997 pulls it back to zero, which bounds it at 0.04 /
        // 0.003, about 13; without the leak it would wander off.
        brown = 0.997f * brown + 0.04f * noise.Next();
        float swell = 0.5f;
        for (int k = 0; k < 5; ++k) {
            if (i == rolls[k].at) rollRising[k] = 1;
            // Each roll climbs until it is clamped at its gain, then clears its flag and decays
            // from the next sample on. Rolls not yet started sit in the decay branch at level 0.
            if (rollRising[k] > 0) {
                rollLevel[k] = std::min(rolls[k].gain, rollLevel[k] + rollRise);
                if (rollLevel[k] >= rolls[k].gain) rollRising[k] = 0;
            } else {
                rollLevel[k] *= rollFall;
            }
            swell += rollLevel[k];
        }
        mono[i] += swell * main.Next() * (2.2f * low.Process(brown) + 0.9f * body.Process(brown));
    }
    FadeEdges(mono, 1, 0, 1.f);
    Buffer stereo = ToStereo(mono);
    AddReverb(stereo, Reverb(1.3f, 3.f, 0.5f), 0.35f, 0.5f);
    return Finish(std::move(name), std::move(stereo), 2, 0.002f, 1.f);
}

AudioClip Synth::FatalityStart(std::string name, uint64_t seed) {
    Noise noise(seed);
    const float seconds = 1.3f;
    Buffer mono(Frames(seconds));
    // A whoosh and a drone that both climb as the tension builds.
    Biquad sweep;
    Oscillator drone, droneOctave;
    float hz = 70;
    for (size_t i = 0; i < mono.size(); ++i) {
        float x = static_cast<float>(i) / static_cast<float>(mono.size());
        if (i % 16 == 0) {
            // Exponential sweeps climb by equal musical steps in equal time: the band goes from
            // 250 Hz through about 935 at the midpoint towards 3500, the drone from 70 Hz up one
            // octave. Retuning every 16 samples saves most of the filter's setup cost.
            sweep.Set(Biquad::Kind::Bandpass, 250 * std::pow(14.f, x), 1.5f);
            hz = 70 * std::pow(2.f, x);
        }
        float swell = x * x;
        mono[i] = swell * (0.9f * sweep.Process(noise.Next()) + 0.35f * drone.Next(hz) + 0.2f * droneOctave.Next(hz * 2.01f));
    }
    FadeEdges(mono, 1, 0, 0.12f);  // the swell breaks off just before the blow
    // Drum hits that come closer and closer together.
    constexpr float kHits[] = {0.f, 0.36f, 0.63f, 0.83f, 0.97f, 1.07f, 1.14f, 1.19f};
    for (size_t k = 0; k < std::size(kHits); ++k) {
        // Gain climbs evenly from 0.45 on the first hit to 0.95 on the eighth, while the gaps
        // shrink from 0.36 to 0.05 seconds.
        float gain = 0.45f + 0.5f * static_cast<float>(k) / (std::size(kHits) - 1);
        // Added after the fade so that the late hits keep their full level. The last one starts at
        // 1.19 seconds and rings past 1.3, so mono grows here.
        AddAt(mono, Drum(noise, 120, 58, 0.12f, 0.5f), Frames(kHits[k]), gain, 1);
    }
    Buffer stereo = ToStereo(mono);
    AddReverb(stereo, Reverb(0.9f, 1.5f, 0.4f), 0.2f, 0.2f);
    return Finish(std::move(name), std::move(stereo), 2, 0.002f, 0.3f);
}

AudioClip Synth::FatalityEnd(std::string name, uint64_t seed) {
    Noise noise(seed);
    Random& r = noise.Generator();
    Buffer mono(Frames(2.2));
    Oscillator boom;
    Decay drop(0.08f);
    Envelope boomEnv(0.002f, 0.35f), hitEnv(0.001f, 0.05f), crackEnv(0.0005f, 0.01f);
    Biquad dull;
    dull.Set(Biquad::Kind::Lowpass, 3000, 0.7f);
    OnePole hp;
    float hpc = OnePole::Coefficient(2500);
    for (float& m : mono) {
        float n = noise.Next();
        // The boom starts at 38 + 72 = 110 Hz and sinks towards 38, passing about 65 Hz after 0.08
        // seconds. One noise sample feeds both the dull hit and the bright crack.
        float v = boom.Next(38 + 72 * drop.Next()) * boomEnv.Next() + 0.6f * dull.Process(n) * hitEnv.Next() +
                  0.4f * hp.Highpass(n, hpc) * crackEnv.Next();
        // Drives the blow into soft clipping: a v of 1 becomes 1.6 and comes out near 0.94, while
        // quiet parts are simply raised. The metal ring is added afterwards so that it is not
        // distorted along with the blow.
        m = Saturate(1.6f * v);
    }
    // The ring of struck metal left hanging in the air.
    const Partial kRing[] = {{1.f, 0.35f, 1.4f}, {1.006f, 0.2f, 1.2f}, {2.41f, 0.25f, 0.9f},
                             {3.93f, 0.18f, 0.6f}, {5.1f, 0.12f, 0.4f}};
    AddAt(mono, Partials(r.Range(400.f, 440.f), 2.2f, kRing, 0.002f), 0, 0.7f, 1);
    FadeEdges(mono, 1, 0, 0.4f);
    Buffer stereo = ToStereo(mono);
    AddReverb(stereo, Reverb(1.2f, 2.2f, 0.45f), 0.3f, 0.5f);
    return Finish(std::move(name), std::move(stereo), 2, 0.0005f, 0.7f);
}

}  // namespace rt
