/*
 * Building blocks for synthesised sound. Partials, Pluck and Drum render mono buffers from decays,
 * envelopes, oscillators and filters; AddAt and AddPanned lay buffers into a longer mix, and the
 * reverb functions add a room around a stereo one. Finish comes last: it fades the edges, sets the
 * peak level and wraps the samples in an AudioClip. Offsets count frames, while buffer sizes count
 * samples, two to a stereo frame.
 */
#include "engine/audio/SynthDsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt::dsp {

// Built on the first call, which C++ guards when several threads arrive at once. The extra last
// entry closes the cycle, so interpolation from the final step needs no wrap.
const float* SineTable() {
    static const auto table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineSize));
        return t;
    }();
    return table.data();
}

float DbToGain(float db) { return std::pow(10.f, db / 20.f); }

// Note 69 is 440 Hz and each 12 notes double it, so 81 gives 880 Hz.
float NoteHz(float midiNote) { return 440.f * std::pow(2.f, (midiNote - 69.f) / 12.f); }

// Multiplying by the factor once a sample brings the value to 1/e, about 37%, after tau seconds.
Decay::Decay(float tau, float start) : value(start), factor(std::exp(-1.f / (tau * kRate))) {}

// An attack shorter than one sample, zero included, counts as one sample, which avoids a division
// by zero.
Envelope::Envelope(float attackSeconds, float tau)
    : attackStep_(1.f / std::max(1.f, attackSeconds * kRate)), decay_(tau) {}

// The squared rise starts gently. The decay does not advance during the attack, so tau counts from
// the peak.
float Envelope::Next() {
    if (rise_ < 1) {
        rise_ = std::min(1.f, rise_ + attackStep_);
        return rise_ * rise_;
    }
    return decay_.Next();
}

// Seeds the recursion y = k * y1 - y2 with the sine's values one and two samples before the start,
// so its first output is sin(phase).
SineRecursor::SineRecursor(float hz, float phase) {
    double w = 2.0 * std::numbers::pi * hz / kRate;
    k_ = 2 * std::cos(w);
    y1_ = std::sin(phase - w);
    y2_ = std::sin(phase - 2 * w);
}

float OnePole::Coefficient(float hz) { return 1.f - std::exp(-kTwoPi * hz / kRate); }

// Sets coefficients and leaves the filter's memory alone. The clamp keeps the frequency above zero
// and below half the sample rate; q must be positive, since alpha divides by it.
void Biquad::Set(Kind kind, float hz, float q) {
    hz = std::clamp(hz, 10.f, kRate * 0.45f);
    float w = kTwoPi * hz / kRate;
    float cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    switch (kind) {
        case Kind::Lowpass:
            b0_ = (1 - cw) / 2; b1_ = 1 - cw; b2_ = (1 - cw) / 2;
            break;
        case Kind::Highpass:
            b0_ = (1 + cw) / 2; b1_ = -(1 + cw); b2_ = (1 + cw) / 2;
            break;
        case Kind::Bandpass:  // peak gain 1 at the centre
            b0_ = alpha; b1_ = 0; b2_ = -alpha;
            break;
    }
    // Dividing through by a0 here spares that division for each sample.
    b0_ /= a0; b1_ /= a0; b2_ /= a0;
    a1_ = -2 * cw / a0;
    a2_ = (1 - alpha) / a0;
}

Buffer Partials(float hz, float seconds, std::span<const Partial> partials, float attackSeconds) {
    Buffer out(Frames(seconds));
    // Four partials a pass: their recursions are independent, so they overlap in the CPU.
    constexpr size_t kGroup = 4;
    for (size_t first = 0; first < partials.size(); first += kGroup) {
        std::array<SineRecursor, kGroup> sines{SineRecursor(0), SineRecursor(0), SineRecursor(0), SineRecursor(0)};
        // Unused lanes start at zero and stay silent, so the loop below needs no branches: six
        // partials take two passes, the second with two idle lanes.
        std::array<Decay, kGroup> fades{Decay(1, 0), Decay(1, 0), Decay(1, 0), Decay(1, 0)};
        for (size_t j = 0; j < kGroup && first + j < partials.size(); ++j) {
            const Partial& p = partials[first + j];
            // Skipped partials leave their lane silent; too close to half the sample rate they
            // would add little, and above it they would fold back as false tones.
            if (hz * p.ratio > 18000.f) continue;
            sines[j] = SineRecursor(hz * p.ratio);
            fades[j] = Decay(p.tau, p.gain);
        }
        for (float& o : out)
            o += sines[0].Next() * fades[0].Next() + sines[1].Next() * fades[1].Next() +
                 sines[2].Next() * fades[2].Next() + sines[3].Next() * fades[3].Next();
    }
    size_t rise = std::min(out.size(), Frames(attackSeconds));
    for (size_t i = 0; i < rise; ++i) out[i] *= static_cast<float>(i) / static_cast<float>(rise);
    // Whatever still rings at the end is faded, not cut.
    FadeEdges(out, 1, 0, std::min(0.25f, seconds * 0.3f));
    return out;
}

// A plucked string as a recirculating delay line: a burst of noise goes round once per period,
// losing treble and level on each trip, until a pitched tone is left.
Buffer Pluck(float hz, float seconds, float brightness, float decaySeconds, Noise& noise) {
    // The loop filter weighs the next sample by `stretch`: less of it keeps more treble.
    float stretch = 0.5f - 0.35f * std::clamp(brightness, 0.f, 1.f);
    // The loop filter itself delays by about `stretch` samples, so the line must be that much
    // shorter to stay in tune.
    float period = kRate / hz - stretch;
    // Taking off 0.1 keeps the fraction away from 0, where the all-pass coefficient would near 1
    // and ring. A period of 100.4 splits into 100 and 0.4; 100.05 splits into 99 and 1.05.
    auto delay = static_cast<size_t>(std::max(2.f, std::floor(period - 0.1f)));
    float frac = period - static_cast<float>(delay);
    float tune = (1 - frac) / (1 + frac);  // all-pass for the fractional part of the period
    // The string makes about hz trips a second, so the level falls by 60 dB in decaySeconds. At
    // 100 Hz and 2 s, that is 200 trips at about 0.966 each.
    float loss = std::pow(10.f, -3.f / (decaySeconds * hz));

    // The pluck: noise, softened for darker strings, minus a copy a fifth of the string
    // away, as if plucked off its centre.
    Buffer line(delay);
    OnePole soften;
    float coefficient = OnePole::Coefficient(800.f + 9000.f * brightness);
    for (float& s : line) s = soften.Lowpass(noise.Next(), coefficient);
    size_t offset = std::max<size_t>(1, delay / 5);
    // Runs from the end down so that line[i - offset] still holds the original noise.
    for (size_t i = line.size(); i-- > offset;) line[i] -= line[i - offset];
    // The loop filter barely weakens a constant offset, so one left here would linger as long as
    // the note.
    float mean = 0;
    for (float s : line) mean += s;
    mean /= static_cast<float>(line.size());
    for (float& s : line) s -= mean;

    Buffer out(Frames(seconds));
    size_t pos = 0;
    float apIn = 0, apOut = 0;
    for (float& o : out) {
        float a = line[pos];
        float b = line[pos + 1 < delay ? pos + 1 : 0];
        float filtered = loss * (a * (1 - stretch) + b * stretch);
        // First-order all-pass: it delays by the fractional part of the period without changing
        // the level of any frequency.
        float tuned = tune * filtered + apIn - tune * apOut;
        apIn = filtered;
        apOut = tuned;
        line[pos] = tuned;
        pos = pos + 1 < delay ? pos + 1 : 0;
        o = a;
    }
    return out;
}

// A sine whose pitch drops towards endHz, its distance shrinking to about 37% every 35 ms, plus a
// short burst of filtered noise for the stroke.
Buffer Drum(Noise& noise, float startHz, float endHz, float tau, float seconds) {
    Buffer out(Frames(seconds));
    Oscillator body;
    Decay drop(0.035f);
    Envelope env(0.002f, tau), slap(0.0008f, 0.015f);
    OnePole lp;
    float c = OnePole::Coefficient(1500);
    for (float& o : out)
        o = body.Next(endHz + (startHz - endHz) * drop.Next()) * env.Next() + 0.35f * lp.Lowpass(noise.Next(), c) * slap.Next();
    FadeEdges(out, 1, 0, std::min(0.1f, seconds * 0.3f));
    return out;
}

Reverb::Reverb(float size, float decaySeconds, float damping)
    : rings_(6 * kRing, 0.f), damping_(std::clamp(damping, 0.f, 0.95f)) {
    // Mutually prime lengths in samples for a 1.0 room, so the echoes never line up.
    // Lengths are in steps of the half-rate room.
    constexpr std::array<int, 6> kLengths{719, 797, 937, 1031, 71, 191};
    for (size_t i = 0; i < delays_.size(); ++i)
        delays_[i] = std::clamp(static_cast<size_t>(static_cast<float>(kLengths[i]) * size), size_t{4}, kRing - 1);
    // Each line's gain is set by its own length, so all of them fall by 60 dB in decaySeconds; the
    // 0.5 is there because delays count half-rate steps.
    for (size_t i = 0; i < gains_.size(); ++i)
        gains_[i] = std::pow(10.f, -3.f * static_cast<float>(delays_[i]) / (decaySeconds * kRate * 0.5f));
}

void Reverb::Run(float* stereo, size_t frames, float wet) {
    // The room runs at half the clip rate (a damped tail has little above 11 kHz), one
    // step for every two frames, and its sound is interpolated back up. State lives in
    // locals for the loop: the ring stores could otherwise alias it.
    constexpr float kDiffusion = 0.6f;
    float* ring = rings_.data();
    float* line0 = ring;
    float* line1 = ring + kRing;
    float* line2 = ring + 2 * kRing;
    float* line3 = ring + 3 * kRing;
    float* diffuse0 = ring + 4 * kRing;
    float* diffuse1 = ring + 5 * kRing;
    const auto [l0, l1, l2, l3, ap0, ap1] = delays_;
    // The sums and differences below double the energy's amplitude scale; the 0.5 undoes that,
    // leaving the decay to the gains and the damping.
    const float g0 = gains_[0] * 0.5f, g1 = gains_[1] * 0.5f, g2 = gains_[2] * 0.5f, g3 = gains_[3] * 0.5f;
    const float k = 1 - damping_, keep = damping_;
    float d0 = damped_[0], d1 = damped_[1], d2 = damped_[2], d3 = damped_[3];
    float lastLeft = lastLeft_, lastRight = lastRight_;
    size_t write = write_;
    for (size_t f = 0; f < frames; f += 2, ++write) {
        const bool pair = f + 1 < frames;
        const size_t w = write & kMask;
        float x = stereo[2 * f] + stereo[2 * f + 1];
        // Averages both channels of two frames into one mono input; an odd last frame averages
        // just its own two samples.
        x = pair ? (x + stereo[2 * f + 2] + stereo[2 * f + 3]) * 0.25f : x * 0.5f;
        // The write position keeps growing and the mask folds it into the ring, also when the
        // subtraction wraps below zero.
        float delayed = diffuse0[(write - ap0) & kMask];
        float v = x + kDiffusion * delayed;
        diffuse0[w] = v;
        // An all-pass stage: it smears a click into many echoes while keeping the balance of
        // frequencies.
        x = delayed - kDiffusion * v;
        delayed = diffuse1[(write - ap1) & kMask];
        v = x + kDiffusion * delayed;
        diffuse1[w] = v;
        x = delayed - kDiffusion * v;
        // A low-pass inside the loop, so treble dies sooner than bass. All four lines are read
        // before any is written.
        d0 = d0 * keep + k * line0[(write - l0) & kMask];
        d1 = d1 * keep + k * line1[(write - l1) & kMask];
        d2 = d2 * keep + k * line2[(write - l2) & kMask];
        d3 = d3 * keep + k * line3[(write - l3) & kMask];
        float a = d0 + d1, b = d0 - d1, c = d2 + d3, d = d2 - d3;
        line0[w] = x + (a + c) * g0;
        line1[w] = x + (b + d) * g1;
        line2[w] = x + (a - c) * g2;
        line3[w] = x + (b - d) * g3;
        // Different mixes of the lines for each side give a wide sound from the mono input.
        float left = wet * (d0 + d2) * 0.5f, right = wet * (d1 - d3) * 0.5f;
        // The first frame of a pair is halfway between the previous step and this one; the second
        // takes this step as it is.
        stereo[2 * f] += 0.5f * (lastLeft + left);
        stereo[2 * f + 1] += 0.5f * (lastRight + right);
        if (pair) {
            stereo[2 * f + 2] += left;
            stereo[2 * f + 3] += right;
        }
        lastLeft = left;
        lastRight = right;
    }
    // Saved so that a later call carries on the same tail, as AddLoopReverb needs.
    damped_ = {d0, d1, d2, d3};
    lastLeft_ = lastLeft;
    lastRight_ = lastRight;
    write_ = write;
}

Buffer ToStereo(const Buffer& mono, float pan) {
    Buffer stereo(mono.size() * 2);
    AddPanned(stereo, mono, 0, 1, pan);
    return stereo;
}

// Without wrap the destination grows to fit; with wrap it keeps its length and the overhang lands
// at the start. Four samples at offset 8 of a 10-sample mono loop go to 8, 9, 0 and 1.
void AddAt(Buffer& dst, const Buffer& src, size_t offsetFrames, float gain, int channels, bool wrap) {
    size_t offset = offsetFrames * static_cast<size_t>(channels);
    if (!wrap && dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.f);
    if (dst.empty()) return;
    size_t at = offset % dst.size();
    for (float s : src) {
        dst[at] += s * gain;
        if (++at == dst.size()) at = 0;
    }
}

void AddPanned(Buffer& dst, const Buffer& src, size_t offsetFrames, float gain, float pan, bool wrap) {
    size_t need = (offsetFrames + src.size()) * 2;
    if (!wrap && dst.size() < need) dst.resize(need, 0.f);
    if (dst.empty()) return;
    // Panning lowers the far side and never raises the near one: 0 keeps both full, 0.5 gives left
    // 0.5 and right 1.
    float left = gain * std::min(1.f, 1 - pan), right = gain * std::min(1.f, 1 + pan);
    size_t at = (offsetFrames * 2) % dst.size();
    for (float s : src) {
        dst[at] += s * left;
        dst[at + 1] += s * right;
        at += 2;
        if (at >= dst.size()) at = 0;
    }
}

// The buffer is lengthened first so the echoes have silence to ring into. The room is passed by
// value, so the caller's copy stays as it was.
void AddReverb(Buffer& stereo, Reverb reverb, float wet, float tailSeconds) {
    stereo.resize(stereo.size() + 2 * Frames(tailSeconds), 0.f);
    reverb.Run(stereo.data(), stereo.size() / 2, wet);
}

// Keeps the loop's length: the room is filled from the loop's end before the real pass, so the
// start already carries the tail that the end leaves behind.
void AddLoopReverb(Buffer& stereo, Reverb reverb, float wet) {
    const size_t frames = stereo.size() / 2;
    // Fill the room with the loop's last seconds, a copied block at a time.
    std::array<float, 2 * 1024> block;
    for (size_t f = frames - std::min(Frames(4.0), frames); f < frames; f += block.size() / 2) {
        size_t n = std::min(block.size() / 2, frames - f);
        std::copy_n(stereo.begin() + static_cast<std::ptrdiff_t>(2 * f), 2 * n, block.begin());
        // With wet at 0 this pass just feeds the room; the block is scratch.
        reverb.Run(block.data(), n, 0);
    }
    reverb.Run(stereo.data(), frames, wet);
}

// Multiplies raised-cosine gains into each edge. A fade of four frames has gains 0, 0.15, 0.5 and
// 0.85; fades longer than the buffer are cut to its length.
void FadeEdges(Buffer& b, int channels, float inSeconds, float outSeconds) {
    const auto stride = static_cast<size_t>(channels);
    const size_t frames = b.size() / stride;
    auto fade = [&](size_t length, bool atEnd) {
        length = std::min(length, frames);
        if (length == 0) return;
        // cos(pi n / length) by recursion: half a cycle over the fade.
        SineRecursor cosine(kRate / (2.f * static_cast<float>(length)), std::numbers::pi_v<float> / 2);
        for (size_t n = 0; n < length; ++n) {
            float g = 0.5f - 0.5f * cosine.Next();
            // The closing fade counts back from the last frame, which therefore gets gain 0.
            size_t frame = atEnd ? frames - 1 - n : n;
            for (size_t c = 0; c < stride; ++c) b[frame * stride + c] *= g;
        }
    };
    fade(Frames(inSeconds), false);
    fade(Frames(outSeconds), true);
}

AudioClip Finish(std::string name, Buffer b, int channels, float fadeInSeconds, float fadeOutSeconds) {
    // Fading comes before normalising because it can lower the peak.
    FadeEdges(b, channels, fadeInSeconds, fadeOutSeconds);
    Normalize(b, kPeakDb);
    return AudioClip(std::move(name), std::move(b), channels);
}

// Scales quiet buffers up as well as loud ones down: a peak of 0.5 brought to -3 dB is multiplied
// by about 1.42.
void Normalize(Buffer& b, float peakDb) {
    // Four running peaks so the search is not one long chain of comparisons.
    std::array<float, 4> peaks{};
    size_t i = 0;
    for (; i + 4 <= b.size(); i += 4)
        for (size_t k = 0; k < 4; ++k) peaks[k] = std::max(peaks[k], std::fabs(b[i + k]));
    for (; i < b.size(); ++i) peaks[0] = std::max(peaks[0], std::fabs(b[i]));
    float peak = std::max(std::max(peaks[0], peaks[1]), std::max(peaks[2], peaks[3]));
    // Silence has no peak to scale, and dividing by it would fill the buffer with invalid numbers.
    if (peak <= 0) return;
    float gain = DbToGain(peakDb) / peak;
    for (float& s : b) s *= gain;
}

}  // namespace rt::dsp
