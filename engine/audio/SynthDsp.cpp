#include "engine/audio/SynthDsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt::dsp {

namespace {

constexpr int kSineSize = 4096;

const std::array<float, kSineSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineSize));
        return t;
    }();
    return table;
}

}  // namespace

float DbToGain(float db) { return std::pow(10.f, db / 20.f); }

float NoteHz(float midiNote) { return 440.f * std::pow(2.f, (midiNote - 69.f) / 12.f); }

float Sine(double phase) {
    const auto& table = SineTable();
    double p = (phase - std::floor(phase)) * kSineSize;
    auto i = static_cast<int>(p);
    auto frac = static_cast<float>(p - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

float Oscillator::Next(float hz) {
    float s = Sine(phase);
    phase += hz / kRate;
    if (phase >= 1) phase -= std::floor(phase);
    return s;
}

Decay::Decay(float tau, float start) : value(start), factor(std::exp(-1.f / (tau * kRate))) {}

Envelope::Envelope(float attackSeconds, float tau)
    : attackStep_(1.f / std::max(1.f, attackSeconds * kRate)), decay_(tau) {}

float Envelope::Next() {
    if (rise_ < 1) {
        rise_ = std::min(1.f, rise_ + attackStep_);
        return rise_ * rise_;
    }
    return decay_.Next();
}

SineRecursor::SineRecursor(float hz, float phase) {
    double w = 2.0 * std::numbers::pi * hz / kRate;
    k_ = 2 * std::cos(w);
    y1_ = std::sin(phase - w);
    y2_ = std::sin(phase - 2 * w);
}

float OnePole::Coefficient(float hz) { return 1.f - std::exp(-kTwoPi * hz / kRate); }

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
    b0_ /= a0; b1_ /= a0; b2_ /= a0;
    a1_ = -2 * cw / a0;
    a2_ = (1 - alpha) / a0;
}

float Biquad::Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_; x1_ = x;
    y2_ = y1_; y1_ = y;
    return y;
}

Buffer Partials(float hz, float seconds, std::span<const Partial> partials, float attackSeconds) {
    Buffer out(Frames(seconds));
    for (const Partial& p : partials) {
        if (hz * p.ratio > 18000.f) continue;
        SineRecursor sine(hz * p.ratio);
        Decay fade(p.tau, p.gain);
        for (float& o : out) o += sine.Next() * fade.Next();
    }
    size_t rise = std::min(out.size(), Frames(attackSeconds));
    for (size_t i = 0; i < rise; ++i) out[i] *= static_cast<float>(i) / static_cast<float>(rise);
    return out;
}

Buffer Pluck(float hz, float seconds, float brightness, float decaySeconds, Noise& noise) {
    // The loop filter weighs the next sample by `stretch`: less of it keeps more treble.
    float stretch = 0.5f - 0.35f * std::clamp(brightness, 0.f, 1.f);
    float period = kRate / hz - stretch;
    auto delay = static_cast<size_t>(std::max(2.f, std::floor(period - 0.1f)));
    float frac = period - static_cast<float>(delay);
    float tune = (1 - frac) / (1 + frac);  // all-pass for the fractional part of the period
    float loss = std::pow(10.f, -3.f / (decaySeconds * hz));

    // The pluck: noise, softened for darker strings, minus a copy a fifth of the string
    // away, as if plucked off its centre.
    Buffer line(delay);
    OnePole soften;
    float coefficient = OnePole::Coefficient(800.f + 9000.f * brightness);
    for (float& s : line) s = soften.Lowpass(noise.Next(), coefficient);
    size_t offset = std::max<size_t>(1, delay / 5);
    for (size_t i = line.size(); i-- > offset;) line[i] -= line[i - offset];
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
        float tuned = tune * filtered + apIn - tune * apOut;
        apIn = filtered;
        apOut = tuned;
        line[pos] = tuned;
        pos = pos + 1 < delay ? pos + 1 : 0;
        o = a;
    }
    return out;
}

Buffer Drum(Noise& noise, float startHz, float endHz, float tau, float seconds) {
    Buffer out(Frames(seconds));
    Oscillator body;
    Decay drop(0.035f);
    Envelope env(0.002f, tau), slap(0.0008f, 0.015f);
    OnePole lp;
    float c = OnePole::Coefficient(1500);
    for (float& o : out)
        o = body.Next(endHz + (startHz - endHz) * drop.Next()) * env.Next() + 0.35f * lp.Lowpass(noise.Next(), c) * slap.Next();
    return out;
}

Reverb::Reverb(float size, float decaySeconds, float damping)
    : rings_(6 * kRing, 0.f), damping_(std::clamp(damping, 0.f, 0.95f)) {
    // Mutually prime lengths in samples for a 1.0 room, so the echoes never line up.
    constexpr std::array<int, 6> kLengths{1433, 1601, 1867, 2053, 142, 379};
    for (size_t i = 0; i < delays_.size(); ++i)
        delays_[i] = std::clamp(static_cast<size_t>(static_cast<float>(kLengths[i]) * size), size_t{4}, kRing - 1);
    for (size_t i = 0; i < gains_.size(); ++i)
        gains_[i] = std::pow(10.f, -3.f * static_cast<float>(delays_[i]) / (decaySeconds * kRate));
}

void Reverb::Process(float in, float& left, float& right) {
    constexpr float kDiffusion = 0.6f;
    float* ring = rings_.data();
    const size_t w = write_ & kMask;
    float x = in;
    for (size_t d = 4; d < 6; ++d) {
        float* line = ring + d * kRing;
        float delayed = line[(write_ - delays_[d]) & kMask];
        float v = x + kDiffusion * delayed;
        line[w] = v;
        x = delayed - kDiffusion * v;
    }
    const float k = 1 - damping_;
    float o[4];
    for (size_t i = 0; i < 4; ++i) {
        float delayed = ring[i * kRing + ((write_ - delays_[i]) & kMask)];
        o[i] = damped_[i] += k * (delayed - damped_[i]);
    }
    float a = o[0] + o[1], b = o[0] - o[1], c = o[2] + o[3], d = o[2] - o[3];
    ring[w] = x + (a + c) * 0.5f * gains_[0];
    ring[kRing + w] = x + (b + d) * 0.5f * gains_[1];
    ring[2 * kRing + w] = x + (a - c) * 0.5f * gains_[2];
    ring[3 * kRing + w] = x + (b - d) * 0.5f * gains_[3];
    ++write_;
    left = (o[0] + o[2]) * 0.5f;
    right = (o[1] - o[3]) * 0.5f;
}

Buffer ToStereo(const Buffer& mono, float pan) {
    Buffer stereo(mono.size() * 2);
    AddPanned(stereo, mono, 0, 1, pan);
    return stereo;
}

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
    float left = gain * std::min(1.f, 1 - pan), right = gain * std::min(1.f, 1 + pan);
    size_t at = (offsetFrames * 2) % dst.size();
    for (float s : src) {
        dst[at] += s * left;
        dst[at + 1] += s * right;
        at += 2;
        if (at >= dst.size()) at = 0;
    }
}

void AddReverb(Buffer& stereo, Reverb reverb, float wet, float tailSeconds) {
    stereo.resize(stereo.size() + 2 * Frames(tailSeconds), 0.f);
    for (size_t i = 0; i < stereo.size(); i += 2) {
        float l, r;
        reverb.Process((stereo[i] + stereo[i + 1]) * 0.5f, l, r);
        stereo[i] += wet * l;
        stereo[i + 1] += wet * r;
    }
}

void AddLoopReverb(Buffer& stereo, Reverb reverb, float wet) {
    float l, r;
    size_t frames = stereo.size() / 2;
    size_t prime = std::min(Frames(4.0), frames);
    for (size_t f = frames - prime; f < frames; ++f)
        reverb.Process((stereo[2 * f] + stereo[2 * f + 1]) * 0.5f, l, r);
    for (size_t i = 0; i < stereo.size(); i += 2) {
        reverb.Process((stereo[i] + stereo[i + 1]) * 0.5f, l, r);
        stereo[i] += wet * l;
        stereo[i + 1] += wet * r;
    }
}

void FadeEdges(Buffer& b, int channels, float inSeconds, float outSeconds) {
    size_t frames = b.size() / static_cast<size_t>(channels);
    auto fade = [&](size_t length, bool atEnd) {
        length = std::min(length, frames);
        for (size_t n = 0; n < length; ++n) {
            float g = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(n) / static_cast<float>(length));
            size_t frame = atEnd ? frames - 1 - n : n;
            for (int c = 0; c < channels; ++c) b[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)] *= g;
        }
    };
    fade(Frames(inSeconds), false);
    fade(Frames(outSeconds), true);
}

AudioClip Finish(std::string name, Buffer b, int channels, float fadeInSeconds, float fadeOutSeconds) {
    FadeEdges(b, channels, fadeInSeconds, fadeOutSeconds);
    Normalize(b, kPeakDb);
    return AudioClip(std::move(name), std::move(b), channels);
}

void Normalize(Buffer& b, float peakDb) {
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    if (peak <= 0) return;
    float gain = DbToGain(peakDb) / peak;
    for (float& s : b) s *= gain;
}

}  // namespace rt::dsp
