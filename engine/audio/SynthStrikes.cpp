// Strikes: hits that land and misses that cut the air.
#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthDsp.h"

namespace rt {

using namespace dsp;

namespace {

// Noise through a band-pass that opens and closes with the loudness, like a limb or a
// blade passing the ear. `lowHz`..`highHz` is the sweep, `q` how whistly it is.
Buffer Swoosh(Noise& noise, float seconds, float lowHz, float highHz, float q, float airGain) {
    // Frames turns seconds into a sample count, and the loop measures progress as a fraction of
    // that count, so the sweep keeps its proportions at whatever length is asked for.
    Buffer out(Frames(seconds));
    Biquad body, air;
    OnePole darken;
    const float peakAt = 0.38f;
    for (size_t i = 0; i < out.size(); ++i) {
        float x = static_cast<float>(i) / static_cast<float>(out.size());
        // A quarter sine climbs to 1 at 38% of the length and a quarter cosine falls from there.
        // Squaring flattens the slope at both ends, so the sound starts and stops without a click.
        // At x = 0.19, halfway up, the sine is 0.707 and env is 0.5.
        float shape = x < peakAt ? std::sin(1.5707963f * x / peakAt) : std::cos(1.5707963f * (x - peakAt) / (1 - peakAt));
        float env = shape * shape;
        // Both filters are retuned once every 16 samples rather than on each one. Sample 0 is
        // included, so they are set before their first Process call.
        if (i % 16 == 0) {
            // Pitch follows loudness up and back down: for a sweep of 900 to 4000 Hz, an env of
            // 0.5 gives 2450 Hz.
            float hz = lowHz + (highHz - lowHz) * env;
            body.Set(Biquad::Kind::Bandpass, hz, q);
            air.Set(Biquad::Kind::Bandpass, hz * 2.3f, q * 0.7f);
        }
        float n = darken.Lowpass(noise.Next(), 0.6f);
        out[i] = env * (body.Process(n) + airGain * air.Process(n));
    }
    return out;
}

}  // namespace

AudioClip Synth::FistHit(std::string name, uint64_t seed) {
    Noise noise(seed);
    // A reference, not a copy: the picks below advance the generator inside noise. Reordering or
    // adding Range calls changes the sound a given seed makes.
    Random& r = noise.Generator();
    const float startHz = r.Range(125.f, 150.f), endHz = r.Range(46.f, 56.f);
    Buffer out(Frames(0.3));
    Oscillator body;
    Decay drop(0.03f);
    Envelope thud(0.002f, r.Range(0.05f, 0.07f));
    Envelope burst(0.001f, 0.018f), slap(0.0005f, 0.006f);
    Biquad thwack, smack;
    thwack.Set(Biquad::Kind::Lowpass, r.Range(1800.f, 2600.f), 0.8f);
    smack.Set(Biquad::Kind::Bandpass, r.Range(900.f, 1400.f), 1.2f);
    for (float& o : out) {
        // The pitch is endHz plus whatever part of the gap drop still leaves: from 140 to 50 Hz, a
        // drop of 0.5 gives 95 Hz.
        float hz = endHz + (startHz - endHz) * drop.Next();
        // One noise sample feeds both filters, so the two layers are bands of the same noise.
        float n = noise.Next();
        float mix = body.Next(hz) * thud.Next() + 0.6f * thwack.Process(n) * burst.Next() +
                    1.2f * smack.Process(n) * slap.Next();
        o = Saturate(1.8f * mix);  // a little drive gives the punch its weight
    }
    return Finish(std::move(name), std::move(out), 1, 0.0005f, 0.06f);
}

AudioClip Synth::FistMiss(std::string name, uint64_t seed) {
    Noise noise(seed);
    // Length and pitch are drawn in statements of their own because C++ leaves the evaluation
    // order of call arguments open, which could swap the two draws.
    float seconds = noise.Generator().Range(0.2f, 0.26f);
    float high = noise.Generator().Range(1300.f, 1700.f);
    Buffer out = Swoosh(noise, seconds, 320, high, 1.1f, 0.25f);
    return Finish(std::move(name), std::move(out), 1, 0.005f, 0.03f);
}

AudioClip Synth::SwordHit(std::string name, uint64_t seed) {
    Noise noise(seed);
    Random& r = noise.Generator();
    // Each partial comes twice, a hair apart: the beating shimmer of struck steel.
    const Partial kPartials[] = {{1.f, 0.25f, 0.34f},   {1.004f, 0.25f, 0.34f}, {2.32f, 0.15f, 0.22f},
                                 {2.329f, 0.15f, 0.22f}, {3.86f, 0.11f, 0.15f},  {3.875f, 0.11f, 0.15f},
                                 {5.41f, 0.08f, 0.1f},   {7.13f, 0.05f, 0.07f}};
    // The ring fills the buffer first and sets its length; the loop below adds the impact on top.
    // With a base of 700 Hz, the partials at 1 and 1.004 lie 2.8 Hz apart and so beat about three
    // times a second.
    Buffer out = Partials(r.Range(620.f, 820.f), 0.7f, kPartials, 0.0005f);
    Oscillator thump;
    Decay drop(0.03f);
    Envelope thumpEnv(0.001f, 0.045f), crack(0.0005f, 0.012f), scrape(0.002f, 0.06f);
    Biquad high, edge;
    high.Set(Biquad::Kind::Highpass, 2500, 0.7f);
    edge.Set(Biquad::Kind::Bandpass, r.Range(3500.f, 4500.f), 2.f);
    for (float& o : out) {
        float n = noise.Next();
        o += 0.5f * thump.Next(70 + 90 * drop.Next()) * thumpEnv.Next() + 0.8f * high.Process(n) * crack.Next() +
             0.25f * edge.Process(n) * scrape.Next();
        // Saturation comes after the sum, so ring, thump and noise are squeezed together as one
        // sound.
        o = Saturate(1.3f * o);
    }
    // The reverb works on the stereo copy, after saturation, so its tail is not distorted. Finish
    // is then told 2 channels to match this buffer.
    Buffer stereo = ToStereo(out);
    AddReverb(stereo, Reverb(0.6f, 0.8f, 0.4f), 0.18f, 0.3f);
    return Finish(std::move(name), std::move(stereo), 2, 0.0005f, 0.25f);
}

AudioClip Synth::SwordMiss(std::string name, uint64_t seed) {
    Noise noise(seed);
    float seconds = noise.Generator().Range(0.16f, 0.2f);
    float high = noise.Generator().Range(3800.f, 4600.f);
    // The higher sweep and larger q set a blade apart from the fist's 320 Hz start and q of 1.1.
    Buffer out = Swoosh(noise, seconds, 900, high, 2.6f, 0.4f);
    return Finish(std::move(name), std::move(out), 1, 0.004f, 0.03f);
}

}  // namespace rt
