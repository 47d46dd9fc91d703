// Signals: coins, prizes, the fanfare and the interface ticks.
#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthDsp.h"

namespace rt {

using namespace dsp;

namespace {

// A small bright bell: mostly the fundamental, with an octave and a twelfth that fade fast.
Buffer Chime(float hz, float seconds, float tau) {
    // Higher partials fade sooner, so the tone mellows as it rings: with a tau of 0.16 they last
    // 0.16, 0.08 and 0.04 seconds.
    const Partial partials[] = {{1.f, 1.f, tau}, {2.001f, 0.3f, tau * 0.5f}, {3.01f, 0.12f, tau * 0.25f}};
    return Partials(hz, seconds, partials, 0.001f);
}

// A glockenspiel bar: the inharmonic overtones of a struck metal bar.
Buffer BarBell(float hz, float seconds, float tau) {
    const Partial partials[] = {
        {1.f, 1.f, tau}, {2.76f, 0.35f, tau * 0.4f}, {5.4f, 0.15f, tau * 0.2f}, {8.93f, 0.06f, tau * 0.1f}};
    return Partials(hz, seconds, partials, 0.0008f);
}

// A short bright tick of high noise, the mallet touching the metal.
void AddStrike(Buffer& mono, size_t at, float gain, Noise& noise) {
    // Ten milliseconds hold about five of the envelope's 2 ms time constants, so the tick has died
    // to under 1% when the buffer ends.
    Buffer tick(Frames(0.01));
    Envelope env(0.0002f, 0.002f);
    OnePole hp;
    float c = OnePole::Coefficient(3000);
    for (float& t : tick) t = hp.Highpass(noise.Next(), c) * env.Next();
    AddAt(mono, tick, at, gain, 1);
}

// A naive saw corrected at its jump (PolyBLEP), so high notes do not alias.
float Saw(double& phase, float hz) {
    // phase counts cycles in [0, 1) and belongs to the caller, one per voice, so the wave runs on
    // unbroken between calls. dt is the cycle's share covered by one sample; it must stay below a
    // half, or the two corrected zones would overlap.
    float dt = hz / kRate;
    auto t = static_cast<float>(phase);
    float v = 2 * t - 1;
    if (t < dt) {
        // Here t becomes the distance past the jump in samples, 0 to 1. At t = 0 the naive -1
        // loses -1 and becomes 0; at t = 1 the correction is 0 and joins the plain ramp. The
        // branch below mirrors this before the jump, bringing +1 down to 0 as well.
        t /= dt;
        v -= t + t - t * t - 1;
    } else if (t > 1 - dt) {
        t = (t - 1) / dt;
        v -= t * t + t + t + 1;
    }
    phase += dt;
    if (phase >= 1) phase -= 1;
    return v;
}

// A brass note: two detuned saws through a low-pass that opens at the attack, with a
// little vibrato once the note settles.
Buffer Brass(float hz, float seconds) {
    // The extra 0.06 seconds are room for the release, so the returned buffer is longer than the
    // requested note.
    Buffer out(Frames(seconds + 0.06));
    size_t held = Frames(seconds);
    // Different starting phases keep the two saws from jumping together on the first cycle.
    double pa = 0, pb = 0.37;
    Biquad tone;
    Envelope bloom(0.02f, 0.12f);
    Oscillator vibrato;
    float amp = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float b = bloom.Next();
        // The cutoff follows the note, from 2 up to 7 times its pitch as the bloom peaks, so low
        // and high notes are equally bright. It is reset every 32 samples, under a millisecond
        // apart.
        if (i % 32 == 0) tone.Set(Biquad::Kind::Lowpass, hz * (2.f + 5.f * b), 0.9f);
        float target = i < held ? 0.75f + 0.25f * b : 0.f;
        // The level glides to its target instead of stepping, which would click. The rates give
        // time constants of about 6 ms while held and 15 ms after, so the release falls to about
        // 2% in its 0.06 seconds.
        amp += (target - amp) * (i < held ? 0.004f : 0.0015f);
        // Vibrato depth is 0 until 0.15 seconds and reaches its full 0.4% at 0.4; at 0.25 it is
        // 0.4 of that. The oscillator advances even while the depth is 0.
        float wobble = 1 + 0.004f * std::min(1.f, std::max(0.f, t - 0.15f) * 4) * vibrato.Next(5.5f);
        float f = hz * wobble;
        out[i] = amp * tone.Process(0.5f * (Saw(pa, f) + Saw(pb, f * 1.003f)));
    }
    return out;
}

// A soft kettle-drum hit under the fanfare.
Buffer Timpani(Noise& noise) {
    Buffer out(Frames(0.9));
    Oscillator body;
    Decay drop(0.06f);
    Envelope env(0.002f, 0.28f), skin(0.001f, 0.02f);
    OnePole lp;
    float c = OnePole::Coefficient(900);
    // The pitch drops from 98 Hz towards 68 as the skin settles; the low-passed noise is the brief
    // touch of the stick.
    for (float& o : out) o = body.Next(68 + 30 * drop.Next()) * env.Next() + 0.3f * lp.Lowpass(noise.Next(), c) * skin.Next();
    FadeEdges(out, 1, 0, 0.2f);
    return out;
}

}  // namespace

AudioClip Synth::Coin(std::string name, uint64_t seed) {
    Noise noise(seed);
    Buffer mono = Chime(NoteHz(83), 0.5f, 0.16f);  // B5, then up a fourth to E6
    // The second note enters while the first still rings, and mono grows to hold it. Each strike
    // below must keep the same start as its note.
    AddAt(mono, Chime(NoteHz(88), 0.8f, 0.35f), Frames(0.07), 1.1f, 1);
    AddStrike(mono, 0, 0.15f, noise);
    AddStrike(mono, Frames(0.07), 0.15f, noise);
    Buffer stereo = ToStereo(mono);
    AddReverb(stereo, Reverb(0.5f, 0.9f, 0.3f), 0.2f, 0.3f);
    return Finish(std::move(name), std::move(stereo), 2, 0.0005f, 0.25f);
}

AudioClip Synth::CoinAward(std::string name, uint64_t seed) {
    Noise noise(seed);
    constexpr float kNotes[] = {79, 84, 86, 88, 91, 96};  // a pentatonic run up to C7
    // Starts empty and grows as each note is added, so its length follows from the latest note end
    // rather than from a constant.
    Buffer stereo;
    for (size_t k = 0; k < std::size(kNotes); ++k) {
        bool last = k + 1 == std::size(kNotes);
        Buffer note = Chime(NoteHz(kNotes[k]), last ? 1.4f : 0.7f, last ? 0.6f : 0.3f);
        AddStrike(note, 0, 0.12f, noise);
        // The run moves from -0.4 to 0.4 across the stereo field in steps of 0.16, so the third
        // note sits at -0.08.
        float pan = -0.4f + 0.8f * static_cast<float>(k) / (std::size(kNotes) - 1);
        AddPanned(stereo, note, Frames(0.075 * static_cast<double>(k)), last ? 1.f : 0.8f, pan);
    }
    AddReverb(stereo, Reverb(0.8f, 1.3f, 0.35f), 0.28f, 0.5f);
    return Finish(std::move(name), std::move(stereo), 2, 0.0005f, 0.4f);
}

// Only the glitter draws on the seed; the bell run and the chord are the same for every seed.
AudioClip Synth::ItemAward(std::string name, uint64_t seed) {
    Noise noise(seed);
    Random& r = noise.Generator();
    constexpr float kNotes[] = {79, 81, 84, 86, 88, 91, 93, 96};
    Buffer stereo;
    for (size_t k = 0; k < std::size(kNotes); ++k) {
        bool last = k + 1 == std::size(kNotes);
        Buffer note = BarBell(NoteHz(kNotes[k]), last ? 1.6f : 0.8f, last ? 0.7f : 0.35f);
        // Sways rather than sweeps: the first four notes land at about 0, 0.48, 0.26 and -0.34,
        // never beyond 0.5 to either side.
        float pan = 0.5f * std::sin(static_cast<float>(k) * 1.3f);
        AddPanned(stereo, note, Frames(0.055 * static_cast<double>(k)), 0.8f, pan);
    }
    // Glitter: tiny high blips scattered over the run.
    for (int k = 0; k < 28; ++k) {
        Buffer blip(Frames(0.05));
        SineRecursor sine(r.Range(4000.f, 8500.f));
        Envelope env(0.001f, 0.012f);
        for (float& b : blip) b = sine.Next() * env.Next();
        AddPanned(stereo, blip, Frames(r.Range(0.f, 1.f)), r.Range(0.05f, 0.16f), r.Range(-0.8f, 0.8f));
    }
    // A soft chord swelling beneath.
    for (float note : {72.f, 76.f, 79.f}) {
        Buffer pad(Frames(1.8));
        SineRecursor sine(NoteHz(note));
        Envelope env(0.35f, 0.6f);
        for (float& p : pad) p = sine.Next() * env.Next();
        // After its 0.35 second rise the pad still holds about 9% of its level at 1.8 seconds, so
        // it needs this fade to end without a click.
        FadeEdges(pad, 1, 0, 0.5f);
        AddPanned(stereo, pad, 0, 0.12f, 0);
    }
    AddReverb(stereo, Reverb(0.9f, 1.6f, 0.3f), 0.32f, 0.6f);
    return Finish(std::move(name), std::move(stereo), 2, 0.0005f, 0.5f);
}

AudioClip Synth::MissionComplete(std::string name, uint64_t seed) {
    Noise noise(seed);
    Buffer stereo;
    // A triplet pickup G4 C5 E5 into a held C major chord topped by G5.
    constexpr float kPickup[] = {67, 72, 76};
    // Notes start 0.11 seconds apart but last 0.15 with their release, so each overlaps the next
    // slightly. They end before vibrato would set in.
    for (size_t k = 0; k < std::size(kPickup); ++k)
        AddPanned(stereo, Brass(NoteHz(kPickup[k]), 0.09f), Frames(0.11 * static_cast<double>(k)), 0.8f, 0.1f);
    // Three pickup steps of 0.11 seconds, so the chord and the drum land on the next beat of the
    // triplet; change both together.
    const size_t chordAt = Frames(0.33);
    struct Voice {
        float note, gain, pan;
    };
    constexpr Voice kChord[] = {{79, 0.8f, 0.1f}, {76, 0.55f, -0.3f}, {72, 0.55f, 0.35f}, {60, 0.5f, 0}};
    for (const Voice& v : kChord) AddPanned(stereo, Brass(NoteHz(v.note), 0.75f), chordAt, v.gain, v.pan);
    AddPanned(stereo, Timpani(noise), chordAt, 0.9f, 0);
    AddReverb(stereo, Reverb(1.f, 1.4f, 0.4f), 0.25f, 0.6f);
    return Finish(std::move(name), std::move(stereo), 2, 0.002f, 0.4f);
}

AudioClip Synth::CarouselScroll(std::string name, uint64_t seed) {
    Noise noise(seed);
    Buffer out(Frames(0.045));
    SineRecursor tick(1800), body(520);
    Envelope tickEnv(0.0003f, 0.004f), bodyEnv(0.0005f, 0.009f), clickEnv(0.0002f, 0.0015f);
    Biquad click;
    click.Set(Biquad::Kind::Bandpass, 3000, 1);
    OnePole soften;
    float c = OnePole::Coefficient(6000);
    for (float& o : out) {
        float v = tick.Next() * tickEnv.Next() + 0.4f * body.Next() * bodyEnv.Next() +
                  0.3f * click.Process(noise.Next()) * clickEnv.Next();
        // The low-pass takes the whole mix, rounding off the tones as well as the click. With no
        // room added, the clip stays mono and 45 ms long.
        o = soften.Lowpass(v, c);
    }
    return Finish(std::move(name), std::move(out), 1, 0.0003f, 0.01f);
}

AudioClip Synth::ButtonTap(std::string name, uint64_t seed) {
    Noise noise(seed);
    Buffer out(Frames(0.08));
    Oscillator tone;
    SineRecursor body(280);
    Decay drop(0.01f);
    Envelope toneEnv(0.0008f, 0.014f), bodyEnv(0.001f, 0.02f), clickEnv(0.0002f, 0.002f);
    OnePole soften;
    float c = OnePole::Coefficient(4000);
    // The tap falls from 1000 Hz towards 650, passing about 780 after 10 ms. Only the noise goes
    // through the low-pass here; the tones stay as they are.
    for (float& o : out)
        o = tone.Next(650 + 350 * drop.Next()) * toneEnv.Next() + 0.35f * body.Next() * bodyEnv.Next() +
            0.25f * soften.Lowpass(noise.Next(), c) * clickEnv.Next();
    return Finish(std::move(name), std::move(out), 1, 0.0005f, 0.015f);
}

}  // namespace rt
