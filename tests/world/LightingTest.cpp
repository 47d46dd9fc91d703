/*
 * Checks how the time of day and the weather reach the lamps, stars, sun, moon, fog and sky. Apart
 * from the phase table, each test builds a game world, some with a stored phase written before the
 * world starts, then steps it and reads the results off the live objects. The helpers go through
 * the managers' global instances, so they need that world to exist. Weather changes are followed
 * by enough steps for the eased values to settle, except where the first frame itself is tested.
 */
#include <gtest/gtest.h>

#include "core/SceneManager.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "tests/scene/GameWorld.h"
#include "world/AmbientLight.h"
#include "world/Overcast.h"
#include "world/TrainManager.h"
#include "world/WeatherManager.h"

namespace rt {

namespace {
AmbientLight& Light() { return *SceneManager::instance->ambientLight; }
Lighting& Render(GameWorld& g) { return g.world.System<RenderSystem>()->lighting; }

// Takes the first active window as a sample for the train. If there is none it returns -1, which
// fails the comparisons with 0 and 1 alike.
float LitWindowAlpha() {
    for (Vagon* v : TrainManager::instance->vagons)
        for (SpriteRenderer* w : v->lights)
            if (w && w->gameObject().ActiveSelf()) return w->color.a;
    return -1;
}

// Alpha is left out; the overcast test compares it separately and exactly.
void ExpectNear(Color a, Color b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 1e-3) << what;
    EXPECT_NEAR(a.g, b.g, 1e-3) << what;
    EXPECT_NEAR(a.b, b.b, 1e-3) << what;
}
}  // namespace

TEST(Lighting, NightVisibilityByPhase) {
    struct Case {
        float t, night, after;
    };
    const Case cases[] = {{0, 0, 0},       {0.19f, 0, 0.19f},    {0.25f, 0.5f, 0.25f},
                          {0.5f, 1, 0.5f}, {0.75f, 0.5f, 0.75f}, {0.85f, 0, 0.85f},
                          {1.0f, 0, 1.0f}, {1.001f, 0, 0}};
    for (const Case& c : cases) {
        // NightVisibility writes the wrapped phase back into its argument, so it gets a copy and
        // the table stays intact. A phase of exactly 1 is kept, while 1.001 becomes 0.
        float t = c.t;
        EXPECT_NEAR(AmbientLight::NightVisibility(t), c.night, 1e-4) << c.t;
        EXPECT_EQ(t, c.after) << "passing 1 the phase restarts at exactly 0";
    }
}

TEST(Lighting, WithNoStoredPhaseTheFirstFrameIsTheEndOfTheNight) {
    GameWorld g;
    g.Step();
    EXPECT_GT(Light().t, 0.7f);
    // The narrow range leaves room for one frame's advance past 0.7.
    EXPECT_LT(Light().t, 0.701f);
    EXPECT_GT(Light().starAlpha, 0.99f);
    EXPECT_LT(Light().starAlpha, 1);
    EXPECT_FLOAT_EQ(LitWindowAlpha(), 1) << "the lamps are fully on from a thirtieth of night";
    SceneManager& scene = *SceneManager::instance;
    ASSERT_FALSE(scene.starRenderers.empty()) << "the stars are made at start";
    // Each star has its own brightness, scaled by the common one: 0.5 at a starAlpha of 0.996
    // shows as 0.498.
    EXPECT_NEAR(scene.starRenderers[0]->color.a, scene.starAlphas[0] * Light().starAlpha, 1e-5);
}

TEST(Lighting, DayLeavesTheLampsOffAndDenseFogLightsThem) {
    GameWorld g([](KeyValueStore& s) {
        GameWorld::ReturningPlayer(s);
        s.SetFloat("AmbientTime", 0.0f);
    });
    g.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Light().starAlpha, 0);
    EXPECT_FLOAT_EQ(LitWindowAlpha(), 0);
    // The phase began at 0, where night counts for nothing, so the full starlight and lamps
    // expected below come from the snow's fog.
    WeatherManager::instance->StartWeather(WeatherManager::snow);
    g.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(Light().starAlpha, 1) << "at fog density 0.1 it is as dark as night";
    EXPECT_FLOAT_EQ(LitWindowAlpha(), 1);
}

TEST(Lighting, RainHidesTheSunAtOnceWhileTheFogColourEases) {
    GameWorld g([](KeyValueStore& s) {
        GameWorld::ReturningPlayer(s);
        s.SetFloat("AmbientTime", 0.05f);
    });
    g.StepSeconds(1);
    ASSERT_GT(Light().sunFlare->color.a, 0.9f);
    // Taken before the rain starts, as the one-frame step below is measured from this colour.
    Color before = Render(g).fogColor;
    WeatherManager::instance->StartWeather(WeatherManager::rain);
    g.Step();
    EXPECT_FLOAT_EQ(Light().sunFlare->color.a, 0);
    EXPECT_FLOAT_EQ(Light().moonFlare->color.a, 0);
    // One frame moves the fog colour 10 x frame time of the way.
    float a = static_cast<float>(GameWorld::kFrame) * 10;
    // With a frame of 1/60 s, a is about 0.167, so a channel going from 0.6 to 0.3 would stand at
    // 0.55 after this frame.
    Color expected = before + (Light().rainFog - before) * a;
    EXPECT_NEAR(Render(g).fogColor.r, expected.r, 1e-3);
    EXPECT_NEAR(Render(g).fogColor.b, expected.b, 1e-3);
    g.StepSeconds(1);
    ExpectNear(Render(g).fogColor, Light().rainFog, "rain");
    // Back to clear, the fog eases back to the gradient's colour.
    WeatherManager::instance->StartWeather(WeatherManager::clear);
    g.StepSeconds(1);
    ExpectNear(Render(g).fogColor, Light().fog.Evaluate(Light().t), "clear again");
    EXPECT_GT(Light().sunFlare->color.a, 0.9f);
}

TEST(Lighting, TheEquipmentsGlowFactorReachesThePlayersGlows) {
    GameWorld g;
    g.Step();
    // With no glows the loop below would pass without comparing anything.
    ASSERT_FALSE(Light().playerGlows.empty());
    Light().glowFactor = 0.2f;
    Light().UpdatePlayerGlow();
    for (SpriteRenderer* glow : Light().playerGlows) EXPECT_FLOAT_EQ(glow->color.a, 0.2f);
}

// The overcast is mixed into the sky's own colours, as the old blended layer in the fog's
// colour at 0.9 of the fog's thickness showed them; clear weather shows the sky's colours
// exactly, and the mixed copy is what is drawn.
TEST(Lighting, RainMixesTheOvercastIntoTheSkyAndClearWeatherTakesItAway) {
    GameWorld g([](KeyValueStore& s) {
        GameWorld::ReturningPlayer(s);
        s.SetFloat("AmbientTime", 0.05f);
    });
    g.Step();
    GameObject* wheel = g.world.Find("SkyWheel");
    ASSERT_NE(wheel, nullptr);
    const Sprite& sky = *wheel->GetComponent<SpriteRenderer>()->sprite;
    // A copy, because the overcast rewrites the sprite's vertices in place; sky remains a
    // reference, to see those changes.
    const std::vector<SpriteVertex> clear = sky.vertices;
    ASSERT_EQ(Light().overcast->Amount(), 0);

    WeatherManager::instance->StartWeather(WeatherManager::rain);
    g.StepSeconds(3);
    const float amount = Light().overcast->Amount();
    EXPECT_NEAR(amount, 0.9f, 1e-4) << "rain's fog is thick enough for the full overcast";
    const Color fog = Render(g).fogColor;
    for (size_t i : {size_t{0}, clear.size() / 2, clear.size() - 1}) {
        Color c = clear[i].color;
        // At 0.9, a sky channel of 0.5 under fog of 0.3 gives 0.05 + 0.27 = 0.32.
        ExpectNear(sky.vertices[i].color, c * (1 - amount) + fog * amount, "mixed towards the fog");
        EXPECT_EQ(sky.vertices[i].color.a, c.a) << "the sky keeps its own alpha";
    }

    WeatherManager::instance->StartWeather(WeatherManager::clear);
    g.StepSeconds(4);
    EXPECT_EQ(Light().overcast->Amount(), 0);
    // The comparison is exact, so the clear colours have to come back unrounded; undoing the mix
    // arithmetically could leave small errors.
    for (size_t i = 0; i < clear.size(); ++i)
        ASSERT_EQ(sky.vertices[i].color.r, clear[i].color.r) << "clear again: the sky's own colours";
}

}  // namespace rt
