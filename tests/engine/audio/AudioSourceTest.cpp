/*
 * Plays sources in a World stepped at 1/60 s and inspects the voice mix that the audio system
 * hands to its output. A fake output keeps the last mix, so gains, pitch and the number of voices
 * can be read without a sound device. Play and Stop act at once on the source, while their effect
 * on the mix shows after the next step. Further tests cover the voice cap, attenuation by
 * distance, a change of output, and clips that are made only when first read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullOutput.h"
#include "engine/scene/World.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace rt {
namespace {

constexpr double kFrame = 1.0 / 60;

// Remembers the last mix and the clips it was given.
class CaptureOutput final : public AudioOutput {
public:
    // Copies the voices, because a span owns nothing and its data may be gone after the call. Each
    // mix replaces the last one, so an empty mix leaves the list empty.
    void Submit(std::span<const VoiceMix> voices) override { last.assign(voices.begin(), voices.end()); }
    void Prepare(std::vector<const AudioClip*> clips) override { prepared = std::move(clips); }
    std::vector<VoiceMix> last;
    std::vector<const AudioClip*> prepared;
};

class AudioSourceTest : public ::testing::Test {
protected:
    explicit AudioSourceTest(int maxVoices = AudioSystem::kDefaultMaxVoices) {
        auto capture = std::make_unique<CaptureOutput>();
        // The raw pointer is taken before the move; from then on the audio system owns the output
        // and the test just looks at it.
        output = capture.get();
        audio = &world.AddSystem(std::make_unique<AudioSystem>(std::move(capture), maxVoices));
    }

    AudioSource& MakeSource(const AudioClip& clip, Vec3 position = {}) {
        GameObject& o = world.CreateObject("sound");
        o.transform.SetPosition(position);
        auto& s = o.AddComponent<AudioSource>();
        // The source holds a pointer, so the clip has to outlive its playing.
        s.clip = &clip;
        return s;
    }

    void StepFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world.Step(kFrame);
    }

    World world;
    AudioSystem* audio = nullptr;
    CaptureOutput* output = nullptr;
};

struct LengthCase {
    double clipSeconds;
    float pitch;
};

class PlaybackLength : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PlaybackLength, PlaysForClipLengthOverPitch) {
    const LengthCase c = GetParam();
    AudioClip clip = test::SteadyClip(c.clipSeconds);
    AudioSource& s = MakeSource(clip);
    s.pitch = c.pitch;
    s.Play();
    // Time() counts seconds of the clip, not of the world. A 0.5 s clip at pitch 0.5 is heard for
    // 1 s, and after 0.9 s it stands at 0.45.
    const double heard = c.clipSeconds / c.pitch;
    EXPECT_TRUE(s.IsPlaying());
    StepFor(heard * 0.9);
    EXPECT_TRUE(s.IsPlaying());
    // Allows two frames of drift, scaled by pitch because each frame moves the clip by that much
    // more.
    EXPECT_NEAR(s.Time(), c.clipSeconds * 0.9, 2 * kFrame * c.pitch);
    // Now 1.1 times the heard length has passed, so the sound has ended and its time is back at
    // zero.
    StepFor(heard * 0.2);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Clips, PlaybackLength,
                         ::testing::Values(LengthCase{1.0, 1.f}, LengthCase{1.0, 2.f}, LengthCase{0.5, 0.5f},
                                           LengthCase{2.0, 1.5f}));

// A window opens its device after the first frame: the device must still make every clip and
// hear the voices already sounding.
TEST_F(AudioSourceTest, AnOutputSetLaterGetsThePreparedClipsAndWhatSounds) {
    AudioClip music = test::SteadyClip(2.0), hit = test::SteadyClip(0.5);
    audio->Prepare({&music, &hit});
    AudioSource& s = MakeSource(music);
    s.loop = true;
    s.Play();
    // The first output must have the voice before the change, so that what follows shows a sound
    // carried over and not a new one.
    world.Step(kFrame);
    ASSERT_EQ(output->last.size(), 1u);

    auto device = std::make_unique<CaptureOutput>();
    // The fixture's pointer has to follow the new device, as later mixes go there.
    output = device.get();
    audio->SetOutput(std::move(device));
    EXPECT_EQ(output->prepared, (std::vector<const AudioClip*>{&music, &hit}));
    world.Step(kFrame);
    ASSERT_EQ(output->last.size(), 1u);
    EXPECT_EQ(output->last[0].clip, &music);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsItsTime) {
    AudioClip clip = test::SteadyClip(0.5);
    AudioSource& s = MakeSource(clip);
    s.loop = true;
    s.Play();
    // This is six and a half passes of the 0.5 s clip, which leaves the source in the middle of
    // one.
    StepFor(3.25);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_GE(s.Time(), 0.0);
    EXPECT_LT(s.Time(), 0.5);
    // Turning the loop off lets the current pass finish.
    s.loop = false;
    // About 0.25 s of the pass is left, so 0.6 s runs well beyond its end.
    StepFor(0.6);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsAtOnceAndPlayRestartsFromTheBeginning) {
    AudioClip clip = test::SteadyClip(2.0);
    AudioSource& s = MakeSource(clip);
    s.Play();
    StepFor(0.5);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    world.Step(kFrame);
    EXPECT_TRUE(output->last.empty());

    s.Play();
    world.Step(kFrame);
    EXPECT_TRUE(s.IsPlaying());
    // Had Play resumed, the time would be near 0.5 s; a fresh start is at most about a frame in.
    EXPECT_LT(s.Time(), 2 * kFrame);
    s.Play();  // again while playing: from the top
    EXPECT_EQ(s.Time(), 0.0);
}

TEST_F(AudioSourceTest, FollowsRealTimeWhileGameTimeIsStopped) {
    AudioClip clip = test::SteadyClip(1.0);
    AudioSource& s = MakeSource(clip);
    world.clock.timeScale = 0;
    s.Play();
    // Real time covers the 1 s clip although the game clock stands still.
    StepFor(1.1);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsSound) {
    AudioClip clip = test::SteadyClip(1.0);
    AudioSource& s = MakeSource(clip);
    s.Play();
    s.gameObject().SetActive(false);
    // No step is needed: switching the object off ends the sound at once.
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(audio->PlayingCount(), 0);
    s.Play();  // an inactive source cannot start
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMix) {
    AudioClip clip = test::SteadyClip(1.0);
    AudioSource& s = MakeSource(clip);
    s.Play();
    world.Step(kFrame);
    // Shows that the voice was in the mix, without which the empty mix below would prove nothing.
    ASSERT_EQ(output->last.size(), 1u);
    world.Destroy(s.gameObject());
    // The mix is read after two steps, so the test does not fix in which of them the destroy takes
    // effect.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(output->last.empty());
    EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, MissingClipOrSystemStaysSilent) {
    AudioClip clip = test::SteadyClip(1.0);
    AudioSource& s = MakeSource(clip);
    s.clip = nullptr;
    s.Play();
    EXPECT_FALSE(s.IsPlaying());

    // This world has no audio system, so Play finds nothing to play on and the step must still
    // run.
    World bare;
    auto& lone = bare.CreateObject("lone").AddComponent<AudioSource>();
    lone.clip = &clip;
    lone.Play();
    bare.Step(kFrame);
    EXPECT_FALSE(lone.IsPlaying());
}

TEST_F(AudioSourceTest, ManySourcesPlayTogether) {
    AudioClip clip = test::SteadyClip(1.0);
    std::vector<AudioSource*> sources;
    // Relies on the default voice cap being at least 20.
    for (int i = 0; i < 20; ++i) sources.push_back(&MakeSource(clip));
    for (auto* s : sources) s->Play();
    world.Step(kFrame);
    EXPECT_EQ(output->last.size(), 20u);
    for (auto* s : sources) EXPECT_TRUE(s->IsPlaying());
}

class VoiceCapTest : public AudioSourceTest {
protected:
    // A cap of three is small enough to fill by hand.
    VoiceCapTest() : AudioSourceTest(3) {}
};

TEST_F(VoiceCapTest, NewSoundTakesTheOldestOneShot) {
    AudioClip clip = test::SteadyClip(2.0);
    AudioSource& looping = MakeSource(clip);
    looping.loop = true;
    looping.Play();
    AudioSource& oldShot = MakeSource(clip);
    AudioSource& newerShot = MakeSource(clip);
    oldShot.Play();
    // The step between the two one-shots gives them different ages, so that one of them is clearly
    // the oldest.
    world.Step(kFrame);
    newerShot.Play();
    world.Step(kFrame);

    AudioSource& extra = MakeSource(clip);
    extra.Play();
    EXPECT_TRUE(extra.IsPlaying());
    // The looping source started first of all but is spared: a voice is taken from one-shots only,
    // and Play does this at once, before any step.
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_FALSE(oldShot.IsPlaying());
    EXPECT_TRUE(newerShot.IsPlaying());
    EXPECT_EQ(audio->PlayingCount(), 3);
}

TEST_F(VoiceCapTest, NewSoundIsDroppedWhenEveryVoiceLoops) {
    AudioClip clip = test::SteadyClip(1.0);
    std::vector<AudioSource*> loops;
    for (int i = 0; i < 3; ++i) {
        loops.push_back(&MakeSource(clip));
        loops.back()->loop = true;
        loops.back()->Play();
    }
    AudioSource& extra = MakeSource(clip);
    extra.Play();
    EXPECT_FALSE(extra.IsPlaying());
    for (auto* s : loops) EXPECT_TRUE(s->IsPlaying());
}

TEST(AudioAttenuation, FallsFromFullAtMinToSilentAtMax) {
    struct Case {
        float distance, expected;
    };
    // Expected gain is min/d times (max - d)/(max - min), held at 1 up to min and at 0 from max
    // on. At distance 2 with range 1 to 10 that is 1/2 * 8/9, about 0.444.
    const Case cases[] = {
        {0.f, 1.f},  {0.5f, 1.f}, {1.f, 1.f}, {2.f, 0.5f * 8.f / 9.f}, {5.5f, (1 / 5.5f) * 0.5f},
        {10.f, 0.f}, {50.f, 0.f}};
    for (const Case& c : cases)
        EXPECT_NEAR(AudioSystem::Attenuation(c.distance, 1, 10), c.expected, 1e-5f) << "at " << c.distance;
    float last = 1;
    // Walks the range in quarter steps to show that the gain does not rise anywhere with distance.
    for (float d = 1; d <= 10; d += 0.25f) {
        float g = AudioSystem::Attenuation(d, 1, 10);
        EXPECT_LE(g, last) << "at " << d;
        last = g;
    }
}

TEST_F(AudioSourceTest, PlacedSoundIsQuieterWithDistanceAndPannedToItsSide) {
    AudioClip clip = test::SteadyClip(1.0);
    GameObject& ears = world.CreateObject("ears");
    ears.transform.SetPosition({10, 0, 0});
    audio->SetListener(&ears.transform);

    AudioSource& near = MakeSource(clip, {10, 0, 0});
    AudioSource& right = MakeSource(clip, {14, 0, 0});
    AudioSource& flat = MakeSource(clip, {14, 0, 0});
    // The third source keeps its default blend, so its place has no influence on its gain.
    for (AudioSource* s : {&near, &right}) {
        s->spatialBlend = 1;
        s->minDistance = 1;
        s->maxDistance = 10;
    }
    flat.volume = 0.5f;
    near.Play();
    right.Play();
    flat.Play();
    world.Step(kFrame);
    ASSERT_EQ(output->last.size(), 3u);
    // The voices stand in the order in which they were played: near, right, flat.
    const VoiceMix& n = output->last[0];
    const VoiceMix& r = output->last[1];
    const VoiceMix& f = output->last[2];
    // A source right at the listener is at full gain and has no side to lean to.
    EXPECT_FLOAT_EQ(n.gainLeft, 1);
    EXPECT_FLOAT_EQ(n.gainRight, 1);
    // The source at x 14 is 4 away from the ears at 10, so the gain is 1/4 * 6/9, about 0.167.
    const float expected = AudioSystem::Attenuation(4, 1, 10);
    EXPECT_FLOAT_EQ(r.gainRight, expected);
    EXPECT_FLOAT_EQ(r.gainLeft, 0);  // straight to the right
    EXPECT_FLOAT_EQ(f.gainLeft, 0.5f);
    EXPECT_FLOAT_EQ(f.gainRight, 0.5f);

    audio->SetListener(nullptr);  // back to the origin: the near one is now 10 away
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(output->last[0].gainRight, 0);
}

TEST_F(AudioSourceTest, MasterVolumeAndMuteScaleEveryVoice) {
    AudioClip clip = test::SteadyClip(1.0);
    AudioSource& s = MakeSource(clip);
    s.volume = 0.8f;
    s.pitch = 1.25f;
    s.Play();
    audio->masterVolume = 0.5f;
    world.Step(kFrame);
    ASSERT_EQ(output->last.size(), 1u);
    // Source and master volume multiply: 0.8 * 0.5 = 0.4. Pitch passes through unchanged.
    EXPECT_FLOAT_EQ(output->last[0].gainLeft, 0.4f);
    EXPECT_FLOAT_EQ(output->last[0].pitch, 1.25f);
    audio->muted = true;
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(output->last[0].gainLeft, 0);
    EXPECT_FLOAT_EQ(output->last[0].gainRight, 0);
    EXPECT_TRUE(s.IsPlaying());  // muted sounds keep their time
}

TEST(AudioClip, TakesFloatOrInt16FramesAndKeepsThemWhole) {
    const int16_t pcm[] = {0, 16384, -32768, 32767, 8192};
    AudioClip stereo = AudioClip::FromInt16("pcm", pcm, 2);
    EXPECT_EQ(stereo.Channels(), 2);
    EXPECT_EQ(stereo.Frames(), 2u);  // the torn fifth sample is dropped
    // Samples are divided by 32768: 16384 gives 0.5, -32768 gives exactly -1, and 32767 falls just
    // short of 1, hence the tolerance below. At takes the frame first, then the channel.
    EXPECT_FLOAT_EQ(stereo.At(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(stereo.At(1, 0), -1.f);
    EXPECT_NEAR(stereo.At(1, 1), 1.f, 1e-4f);

    AudioClip second("second", std::vector<float>(44100, 0.f), 1);
    // Without a given rate, 44100 mono samples last one second.
    EXPECT_DOUBLE_EQ(second.Length(), 1.0);
    AudioClip odd("odd", std::vector<float>(10, 0.f), 6);  // unsupported layout reads as mono
    EXPECT_EQ(odd.Channels(), 1);
    EXPECT_EQ(odd.Frames(), 10u);
}

TEST(AudioClip, MadeLaterOnceOnFirstReadAndTimedByItsKnownLength) {
    int made = 0;
    // Counts its own runs. Eight samples in two channels make four frames, the same number as the
    // length told to Later below.
    auto recipe = [&made] {
        ++made;
        return AudioClip("ignored", std::vector<float>(8, 0.25f), 2);
    };
    AudioClip known = AudioClip::Later("known", recipe, 4);
    // The name given to Later holds, not the one inside the recipe.
    EXPECT_EQ(known.Name(), "known");
    EXPECT_EQ(known.Frames(), 4u);  // the known length answers without making it
    EXPECT_FALSE(known.Ready());
    EXPECT_EQ(made, 0);
    // Reading a sample needs the data, so this is where the recipe runs.
    EXPECT_FLOAT_EQ(known.At(3, 1), 0.25f);
    EXPECT_TRUE(known.Ready());
    EXPECT_EQ(known.Channels(), 2);
    // The clip is already made, so a second Make must not run the recipe again.
    known.Make();
    EXPECT_EQ(made, 1);

    AudioClip unknown = AudioClip::Later("unknown", recipe);
    EXPECT_EQ(unknown.Frames(), 4u);  // no length ahead: reading it makes the clip
    EXPECT_TRUE(unknown.Ready());
    EXPECT_EQ(made, 2);
}

TEST(AudioSystemNull, HeadlessWorldPlaysThroughNullOutput) {
    World world;
    world.AddSystem(std::make_unique<AudioSystem>(std::make_unique<NullOutput>()));
    AudioClip clip = test::SteadyClip(0.25);
    auto& s = world.CreateObject("s").AddComponent<AudioSource>();
    s.clip = &clip;
    s.Play();
    // Twelve steps are 0.2 s, still inside the 0.25 s clip; six more reach 0.3 s and pass its end.
    // Playback is timed by the world's steps, so no device is needed.
    for (int i = 0; i < 12; ++i) world.Step(kFrame);
    EXPECT_TRUE(s.IsPlaying());
    for (int i = 0; i < 6; ++i) world.Step(kFrame);
    EXPECT_FALSE(s.IsPlaying());
}

}  // namespace
}  // namespace rt
