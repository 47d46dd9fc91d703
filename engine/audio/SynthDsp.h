#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/util/Random.h"

// Building blocks of the sound synthesizer: oscillators, noise, filters, a plucked string,
// a reverb, and buffer helpers. Buffers are float samples at the clip rate; "stereo"
// buffers are interleaved left/right frames.
namespace rt::dsp {

constexpr float kRate = 44100.f;
constexpr float kTwoPi = 6.2831853f;
constexpr float kPeakDb = -3;  // every finished clip peaks here

using Buffer = std::vector<float>;

inline size_t Frames(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
float DbToGain(float db);
float NoteHz(float midiNote);

// A sine table of kSineSize steps over one cycle, with one extra step for interpolation.
constexpr int kSineSize = 4096;
const float* SineTable();

// A sine whose frequency may change every sample (glides, vibrato).
class Oscillator {
public:
    float Next(float hz) {
        double p = phase_ * kSineSize;
        auto i = static_cast<int>(p);
        auto frac = static_cast<float>(p - i);
        float s = table_[i] + (table_[i + 1] - table_[i]) * frac;
        phase_ += hz / kRate;
        if (phase_ >= 1) phase_ -= static_cast<int>(phase_);
        return s;
    }

private:
    const float* table_ = SineTable();
    double phase_ = 0;
};

// An exponential fall with time constant `tau` seconds, one sample per Next().
struct Decay {
    explicit Decay(float tau, float start = 1);
    float Next() {
        float v = value;
        value *= factor;
        return v;
    }
    float value;
    float factor;
};

// A soft (squared) rise over attackSeconds, then an exponential fall.
class Envelope {
public:
    Envelope(float attackSeconds, float tau);
    float Next();

private:
    float attackStep_;
    float rise_ = 0;
    Decay decay_;
};

// A steady sine by recursion: much cheaper than a table for long partials.
class SineRecursor {
public:
    explicit SineRecursor(float hz, float phase = 0);
    float Next() {
        double y = k_ * y1_ - y2_;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    double k_, y1_, y2_;
};

// White noise in [-1, 1] from a seed.
class Noise {
public:
    explicit Noise(uint64_t seed) : random_(seed) {}
    float Next() { return static_cast<float>(static_cast<int32_t>(random_.NextU32())) * (1.f / 2147483648.f); }
    Random& Generator() { return random_; }

private:
    Random random_;
};

// A soft saturation close to tanh for |x| < 3 and flat at +-1 beyond, without its cost.
inline float Saturate(float x) {
    if (x > 3) return 1;
    if (x < -3) return -1;
    float x2 = x * x;
    return x * (27 + x2) / (27 + 9 * x2);
}

// First-order low-pass; the high-pass is what the low-pass leaves behind.
struct OnePole {
    float state = 0;
    static float Coefficient(float hz);
    float Lowpass(float x, float coefficient) { return state += coefficient * (x - state); }
    float Highpass(float x, float coefficient) { return x - Lowpass(x, coefficient); }
};

// Second-order filter (RBJ cookbook). Retune every few samples for sweeps.
class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass };
    void Set(Kind kind, float hz, float q);
    float Process(float x) {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One sine partial of a struck or rung sound: frequency ratio, gain, time constant.
struct Partial {
    float ratio, gain, tau;
};
// Steady partials of `hz`, each fading with its own time constant, after a short rise.
// Partials above the audible band are left out rather than folded back.
Buffer Partials(float hz, float seconds, std::span<const Partial> partials, float attackSeconds);

// A plucked string (Karplus-Strong) ringing for `seconds`; brightness 0..1 shapes the
// pluck and the damping, decaySeconds is the time to fall 60 dB.
Buffer Pluck(float hz, float seconds, float brightness, float decaySeconds, Noise& noise);

// A membrane drum: a sine falling from startHz to endHz as the skin settles, and a soft slap.
Buffer Drum(Noise& noise, float startHz, float endHz, float tau, float seconds);

// A small stereo room: four damped delay lines mixed by a Hadamard matrix, fed through
// two diffusing all-passes. All delays share one write position in power-of-two rings,
// so a sample costs no wrap tests.
class Reverb {
public:
    Reverb(float size, float decaySeconds, float damping);
    // Feeds `frames` stereo frames (summed to mono) into the room and adds wet times its
    // sound to them; a wet of 0 only fills the room.
    void Run(float* stereo, size_t frames, float wet);

private:
    static constexpr size_t kRing = 2048;
    static constexpr size_t kMask = kRing - 1;
    std::vector<float> rings_;  // four lines, then two all-passes, kRing samples each
    std::array<size_t, 6> delays_{};
    std::array<float, 4> gains_{};
    std::array<float, 4> damped_{};
    float damping_;
    float lastLeft_ = 0, lastRight_ = 0;
    size_t write_ = 0;
};

// Stereo from mono, `pan` -1 left .. +1 right.
Buffer ToStereo(const Buffer& mono, float pan = 0);
// Adds `src` (same channel count as dst) at `offset` frames; dst grows to fit unless
// `wrap`, where what passes the end comes in again at the start.
void AddAt(Buffer& dst, const Buffer& src, size_t offsetFrames, float gain, int channels, bool wrap = false);
// Adds mono `src` to stereo `dst` at `offset` frames, placed at `pan`.
void AddPanned(Buffer& dst, const Buffer& src, size_t offsetFrames, float gain, float pan, bool wrap = false);
// Adds the room's sound of a stereo buffer to it; the buffer grows by tailSeconds to ring out.
void AddReverb(Buffer& stereo, Reverb reverb, float wet, float tailSeconds);
// The same for a loop: the room is first filled with the loop's end, so the seam is whole.
void AddLoopReverb(Buffer& stereo, Reverb reverb, float wet);
// Raised-cosine fades at both ends so a clip starts and stops at silence.
void FadeEdges(Buffer& b, int channels, float inSeconds, float outSeconds);
// Fades the edges, peaks the clip at kPeakDb and names it.
AudioClip Finish(std::string name, Buffer b, int channels, float fadeInSeconds, float fadeOutSeconds);
// Scales the loudest sample to `peakDb` dBFS.
void Normalize(Buffer& b, float peakDb);

}  // namespace rt::dsp
