/*
 * Checks the playback of key-framed clips on an object in a world, and the loading of such clips
 * from JSON. The fixture gives one Animator two slides, a looping pulse and a fade with scale. The
 * tests call Play, step the world and read the result from the transform or the CanvasGroup. The
 * JSON test needs no world and passes text straight to the loader.
 */
#include "engine/ui/Animator.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

namespace rt {

namespace {

AnimationClip Slide(const char* name, Vec2 from, Vec2 to, float seconds, bool loop = false) {
    AnimationClip c;
    c.name = name;
    c.loop = loop;
    c.position = {{0, from}, {seconds, to}};
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        animator.clips.push_back(Slide("menuOpen", {0, -100}, {0, 0}, 0.5f));
        animator.clips.push_back(Slide("menuClose", {0, 0}, {0, -100}, 0.5f));
        animator.clips.push_back(Slide("pulse", {0, 0}, {10, 0}, 1, true));
        AnimationClip fade;
        fade.name = "fadeIn";
        fade.alpha = {{0, 0}, {1, 1}};
        // The ease belongs to the key at the end of a stretch: OutCubic on the second key shapes
        // the way from 0.5 to 1.
        fade.scale = {{0, {0.5f, 0.5f}}, {1, {1, 1}, Ease::OutCubic}};
        animator.clips.push_back(fade);
    }
    void Run(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    Vec2 Position() const { return object.transform.localPosition.xy(); }

    // The order of these members matters: the object is made in the world and the animator on the
    // object, all before the constructor body adds the clips.
    World world;
    GameObject& object = world.CreateObject("menu");
    Animator& animator = object.AddComponent<Animator>();
};

TEST_F(AnimatorTest, PlaysToTheEndAndStops) {
    animator.Play("menuOpen");
    EXPECT_TRUE(animator.IsPlaying("menuOpen"));
    // Play applies the first key at once, before the world has taken a step.
    EXPECT_EQ(Position(), (Vec2{0, -100}));
    // 0.2 s of 0.5 s is 0.4 of the clip, so y is -100 + 0.4 * 100 = -60.
    Run(2);
    EXPECT_NEAR(Position().y, -60, 1e-3f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.4f, 1e-5f);
    // 0.6 s is past the end. The last key is held, and the state stays current though it no longer
    // plays.
    Run(4);
    EXPECT_EQ(Position(), (Vec2{0, 0}));
    EXPECT_FALSE(animator.IsPlaying("menuOpen"));
    EXPECT_TRUE(animator.IsInState("menuOpen"));
    EXPECT_EQ(animator.CurrentState(), "menuOpen");
}

TEST_F(AnimatorTest, SwitchingMidClipStartsTheNewStateAtOnce) {
    animator.Play("menuOpen");
    Run(2);
    animator.Play("menuClose");
    EXPECT_FALSE(animator.IsPlaying("menuOpen"));
    EXPECT_TRUE(animator.IsPlaying("menuClose"));
    // The new clip starts from its own first key. There is no blend from the -60 reached so far.
    EXPECT_EQ(Position(), (Vec2{0, 0}));
    Run(1);
    EXPECT_NEAR(Position().y, -20, 1e-3f);
    // Playing the running state again carries on; after it ended it starts over.
    animator.Play("menuClose");
    EXPECT_NEAR(animator.NormalizedTime(), 0.2f, 1e-5f);
    // Brings the clip to 0.6 s, past its end, so the next Play starts it over.
    Run(5);
    animator.Play("menuClose");
    EXPECT_NEAR(animator.NormalizedTime(), 0, 1e-6f);
}

TEST_F(AnimatorTest, LoopsNeverFinish) {
    animator.Play("pulse");
    // 1.5 s in a loop of 1 s is halfway through the second round, so x is 5.
    Run(15);
    EXPECT_TRUE(animator.IsPlaying("pulse"));
    EXPECT_NEAR(Position().x, 5, 1e-3f);
}

TEST_F(AnimatorTest, RunsOnRealTimeUnlessAskedForGameTime) {
    world.clock.timeScale = 0;
    animator.Play("menuOpen");
    Run(5);
    EXPECT_EQ(Position(), (Vec2{0, 0}));
    animator.useUnscaledTime = false;
    // The clip has already ended at (0, 0), so it is put back to its start. With game time frozen
    // it must then stay at the first key.
    animator.PlayAt("menuOpen", 0);
    Run(5);
    EXPECT_EQ(Position(), (Vec2{0, -100}));
}

TEST_F(AnimatorTest, AlphaAndScaleDriveTheGroupAndTransform) {
    animator.Play("fadeIn");
    Run(5);
    // The fixture adds no CanvasGroup, so playing an alpha track has to supply one.
    auto* group = object.GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(object.transform.localScale.x, 0.5f + 0.5f * ApplyEase(Ease::OutCubic, 0.5f), 1e-4f);
    EXPECT_EQ(Position(), (Vec2{0, 0}));  // no position track: untouched
}

TEST_F(AnimatorTest, UnknownStatesChangeNothing) {
    animator.Play("menuOpen");
    animator.Play("nope");
    EXPECT_EQ(animator.CurrentState(), "menuOpen");
}

TEST(AnimationClipJsonTest, LoadsClipsAndSurvivesBadData) {
    std::vector<AnimationClip> clips;
    ASSERT_TRUE(LoadClipsFromJson(R"({"clips": [
        {"name": "radialOpen", "loop": true,
         "scale": [{"t": 0.25, "x": 1, "y": 1, "ease": "outBack"}, {"t": 0, "x": 0, "y": 0}],
         "alpha": [{"t": 0, "v": 0}, {"t": 0.25, "v": 1}], "extra": 3},
        {"loop": true}
    ]})", clips));
    // The clip without a name is dropped and the unknown "extra" field ignored, and neither makes
    // the load fail.
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].name, "radialOpen");
    EXPECT_TRUE(clips[0].loop);
    ASSERT_EQ(clips[0].scale.size(), 2u);
    EXPECT_EQ(clips[0].scale[0].time, 0);  // keys are put in time order
    EXPECT_EQ(clips[0].scale[1].ease, Ease::OutBack);
    EXPECT_FLOAT_EQ(clips[0].Duration(), 0.25f);

    // From broken JSON to wrong shapes: a list at the top, a number for the clips, and a word for
    // a key's time.
    for (const char* bad : {"", "{", "[]", R"({"clips": 4})", R"({"clips": [{"name": "x", "alpha": [{"t": "soon"}]}]})"}) {
        SCOPED_TRACE(bad);
        std::vector<AnimationClip> none;
        EXPECT_FALSE(LoadClipsFromJson(bad, none));
    }
}

}  // namespace

}  // namespace rt
