// The background loop: a plucked zither melody in D major pentatonic over a soft pad,
// a plucked bass and light hand percussion. Everything that rings past the loop's end
// comes in again at its start, and the room is filled with the end before the start is
// played, so the loop has no seam.
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthDsp.h"

namespace rt {

using namespace dsp;

namespace {

constexpr size_t kEighth = 17408;  // 76 beats a minute
constexpr size_t kBarEighths = 8;
constexpr size_t kBars = 8;
constexpr size_t kLoopFrames = kEighth * kBarEighths * kBars;
static_assert(kLoopFrames == Synth::kMusicFrames);
constexpr float kEighthSeconds = static_cast<float>(kEighth) / kRate;

struct Note {
    float pitch;  // midi note
    int at;       // eighths from the loop start
    int length;   // eighths
    float grace;  // a quick note from above or below before it; 0 for none
};

// D4 62, E4 64, F#4 66, A4 69, B4 71, D5 74, E5 76, F#5 78.
constexpr Note kMelody[] = {
    {66, 0, 2, 0},  {69, 2, 2, 0},  {71, 4, 1, 0},   {69, 5, 1, 0},   {74, 6, 2, 76},  {76, 8, 3, 0},
    {74, 11, 1, 0}, {71, 12, 2, 0}, {69, 14, 2, 0},  {71, 16, 2, 74}, {74, 18, 1, 0},  {71, 19, 1, 0},
    {69, 20, 2, 0}, {66, 22, 2, 0}, {64, 24, 3, 66}, {66, 27, 1, 0},  {69, 28, 4, 0},  {74, 32, 2, 0},
    {76, 34, 2, 0}, {78, 36, 1, 0}, {76, 37, 1, 0},  {74, 38, 2, 0},  {71, 40, 3, 74}, {69, 43, 1, 0},
    {71, 44, 2, 0}, {74, 46, 2, 0}, {76, 48, 2, 78}, {74, 50, 1, 0},  {71, 51, 1, 0},  {69, 52, 2, 0},
    {71, 54, 1, 0}, {69, 55, 1, 0}, {66, 56, 2, 0},  {64, 58, 2, 0},  {62, 60, 4, 64},
};

// Two bars each: D, B minor, G, A, as open fifths with an added ninth.
constexpr float kChords[4][3] = {{62, 69, 76}, {59, 66, 74}, {55, 62, 69}, {57, 64, 71}};
constexpr float kBassRoots[kBars] = {50, 50, 47, 47, 43, 43, 45, 45};

size_t At(double eighths) { return static_cast<size_t>(eighths * static_cast<double>(kEighth)); }

struct PluckedString {
    float pitch, seconds, brightness, decaySeconds;
};

// Notes repeat often; each distinct string, length and touch is rendered once. A string whose
// uses are counted ahead (Expect) is let go after its last one (Play).
class PluckCache {
public:
    explicit PluckCache(Noise& noise) : noise_(noise) {}
    const Buffer& Get(const PluckedString& s) {
        Entry& e = plucks_[{s.pitch, s.seconds, s.brightness}];
        if (e.sound.empty()) {
            e.sound = Pluck(NoteHz(s.pitch), s.seconds, s.brightness, s.decaySeconds, noise_);
            FadeEdges(e.sound, 1, 0.001f, std::min(0.4f, s.seconds * 0.4f));
        }
        return e.sound;
    }
    void Expect(const PluckedString& s) { ++plucks_[{s.pitch, s.seconds, s.brightness}].usesLeft; }
    void Play(const PluckedString& s, Buffer& track, size_t at, float gain) {
        AddAt(track, Get(s), at, gain, 1, true);
        auto it = plucks_.find({s.pitch, s.seconds, s.brightness});
        if (--it->second.usesLeft == 0) plucks_.erase(it);
    }

private:
    struct Entry {
        Buffer sound;
        int usesLeft = 0;
    };
    Noise& noise_;
    std::map<std::tuple<float, float, float>, Entry> plucks_;
};

// Every string of the melody in order, with where it starts and its gain.
template <class Fn>
void ForEachMelodyString(Fn&& fn) {
    for (const Note& n : kMelody) {
        float seconds = std::min(static_cast<float>(n.length) * kEighthSeconds + 0.8f, 2.f);
        size_t at = At(n.at);
        fn(PluckedString{n.pitch, seconds, 0.62f, 2.4f}, at, 1.f);
        if (n.grace > 0) fn(PluckedString{n.grace, 0.3f, 0.5f, 0.6f}, at + kLoopFrames - At(0.18), 0.45f);
    }
}

// The melody is played on its own track, then placed left of centre with two echoes a
// dotted eighth apart bouncing right and left. Its strings are let go after their last
// notes, so the track is never made beside all of them.
void AddMelody(Buffer& mix, Noise& noise) {
    PluckCache plucks(noise);
    ForEachMelodyString([&](const PluckedString& s, size_t, float) { plucks.Expect(s); });
    Buffer track(kLoopFrames, 0.f);
    ForEachMelodyString(
        [&](const PluckedString& s, size_t at, float gain) { plucks.Play(s, track, at, gain); });
    const size_t echo = At(1.5);
    size_t first = kLoopFrames - echo, second = kLoopFrames - 2 * echo;
    for (size_t f = 0; f < kLoopFrames; ++f) {
        float dry = 0.5f * track[f], e1 = 0.18f * track[first], e2 = 0.08f * track[second];
        mix[2 * f] += dry + 0.4f * e1 + e2;
        mix[2 * f + 1] += 0.8f * dry + e1 + 0.4f * e2;
        if (++first == kLoopFrames) first = 0;
        if (++second == kLoopFrames) second = 0;
    }
}

// The bass's strings are its own: they are gone before the melody's track is made.
void AddBass(Buffer& mix, Noise& noise) {
    PluckCache plucks(noise);
    for (size_t bar = 0; bar < kBars; ++bar) {
        size_t barStart = bar * kBarEighths;
        AddPanned(mix, plucks.Get({kBassRoots[bar], 2.4f, 0.25f, 3.f}), At(static_cast<double>(barStart)),
                  0.42f, 0.1f, true);
        AddPanned(mix, plucks.Get({kBassRoots[bar] + 7, 2.f, 0.25f, 2.5f}),
                  At(static_cast<double>(barStart + 4)), 0.28f, 0.1f, true);
    }
}

// Each chord swells in, holds for two bars and fades under the next one; the left and
// right oscillators are tuned a few cents apart for width. Written straight into the mix.
void AddPad(Buffer& mix) {
    constexpr float kGain = 0.05f;
    const size_t chordFrames = At(2.0 * kBarEighths);
    const size_t swell = Frames(1.5);
    for (size_t c = 0; c < std::size(kChords); ++c) {
        std::array<SineRecursor, 3> left{SineRecursor(0), SineRecursor(0), SineRecursor(0)};
        std::array<SineRecursor, 3> right = left;
        for (size_t n = 0; n < 3; ++n) {
            float hz = NoteHz(kChords[c][n]);
            left[n] = SineRecursor(hz * 0.9977f);
            right[n] = SineRecursor(hz * 1.0023f);
        }
        // Raised-cosine swells, cos(pi i / swell) by recursion; the chord starts half a
        // swell early so it is full on its downbeat.
        SineRecursor rise(kRate / (2.f * static_cast<float>(swell)), std::numbers::pi_v<float> / 2);
        SineRecursor fall = rise;
        size_t at = (c * chordFrames + kLoopFrames - swell / 2) % kLoopFrames;
        for (size_t i = 0; i < chordFrames + swell; ++i) {
            float g = kGain;
            if (i < swell) g *= 0.5f - 0.5f * rise.Next();
            if (i >= chordFrames) g *= 0.5f + 0.5f * fall.Next();
            mix[2 * at] += g * (left[0].Next() + left[1].Next() + left[2].Next());
            mix[2 * at + 1] += g * (right[0].Next() + right[1].Next() + right[2].Next());
            if (++at == kLoopFrames) at = 0;
        }
    }
}

Buffer WoodBlock(Noise& noise, float hz) {
    Buffer out(Frames(0.15));
    SineRecursor tone(hz);
    Envelope toneEnv(0.0005f, 0.025f), knock(0.0002f, 0.004f);
    Biquad band;
    band.Set(Biquad::Kind::Bandpass, hz * 1.7f, 1.5f);
    for (float& o : out) o = tone.Next() * toneEnv.Next() + 0.5f * band.Process(noise.Next()) * knock.Next();
    FadeEdges(out, 1, 0.0003f, 0.02f);
    return out;
}

void AddPercussion(Buffer& mix, Noise& noise) {
    Random& r = noise.Generator();
    Buffer tom = Drum(noise, 110, 65, 0.16f, 0.6f);
    FadeEdges(tom, 1, 0.0005f, 0.05f);
    Buffer block = WoodBlock(noise, 1250), lowBlock = WoodBlock(noise, 950);
    const Partial kDing[] = {{1.f, 1.f, 1.2f}, {2.1f, 0.4f, 0.6f}, {3.7f, 0.2f, 0.3f}};
    Buffer ding = Partials(2100, 2.5f, kDing, 0.001f);
    FadeEdges(ding, 1, 0.0005f, 0.3f);

    struct Hit {
        const Buffer* sound;
        size_t eighth;
        float gain, pan;
    };
    const Hit kBar[] = {{&tom, 0, 0.45f, 0},
                        {&block, 2, 0.16f, 0.3f},
                        {&tom, 3, 0.22f, 0},
                        {&tom, 4, 0.3f, 0},
                        {&block, 6, 0.16f, 0.3f}};
    for (size_t bar = 0; bar < kBars; ++bar) {
        size_t barStart = bar * kBarEighths;
        // Slightly uneven hands.
        for (const Hit& h : kBar)
            AddPanned(mix, *h.sound, At(static_cast<double>(barStart + h.eighth)),
                      h.gain * r.Range(0.88f, 1.f), h.pan, true);
        if (bar % 4 == 3) AddPanned(mix, lowBlock, At(static_cast<double>(barStart + 7)), 0.12f, 0.3f, true);
        if (bar % 4 == 0) AddPanned(mix, ding, At(static_cast<double>(barStart)), 0.09f, -0.4f, true);
    }
}

}  // namespace

AudioClip Synth::Music(std::string name, uint64_t seed) {
    Noise noise(seed);
    Buffer mix(2 * kLoopFrames, 0.f);
    AddPad(mix);
    AddBass(mix, noise);
    AddMelody(mix, noise);
    AddPercussion(mix, noise);
    AddLoopReverb(mix, Reverb(1.1f, 2.2f, 0.5f), 0.3f);
    Normalize(mix, kPeakDb);
    return AudioClip(std::move(name), std::move(mix), 2);
}

}  // namespace rt
