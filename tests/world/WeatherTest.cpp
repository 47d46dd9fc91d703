/*
 * Checks the weather cycle, its fog, its bolts and the player's weather switch in a full
 * GameWorld. The tests reach the running WeatherManager through its static instance, start a spell
 * directly or bring its timer forward, then step frames and watch the results. Bolts are
 * recognised by a change in the lightning's shape. A first step comes before any reading, so the
 * scene has begun.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/SceneManager.h"
#include "engine/gfx/LightningBolt.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/RenderSystem.h"
#include "tests/scene/GameWorld.h"
#include "ui/MenuToggle.h"
#include "world/WeatherManager.h"

namespace rt {

namespace {
// Dereferences the instance unchecked, so it needs a living GameWorld; the tests call it after
// their first step.
WeatherManager& Weather() { return *WeatherManager::instance; }
double Now(GameWorld& g) { return g.world.clock.time; }
float FogDensity(GameWorld& g) { return g.world.System<RenderSystem>()->lighting.fogDensity; }

// Steps until the weather changes; returns the seconds it took.
double StepToNextSpell(GameWorld& g) {
    double start = Now(g);
    int kind = Weather().activeWeather;
    // Jump the clock's wait rather than playing minutes of scene: only the spell timer is tested.
    Weather().nextWeatherChangeTime = Now(g);
    // Gives up after ten frames. The kind is then unchanged, and the caller's checks on
    // activeWeather fail instead of the loop hanging.
    for (int frame = 0; frame < 10 && Weather().activeWeather == kind; ++frame) g.Step();
    return Now(g) - start;
}

// Bolts fired in `seconds`, each with its time: a fired bolt takes a new shape.
std::vector<double> BoltsDuring(GameWorld& g, double seconds) {
    std::vector<double> times;
    // The shape at the start is the baseline, so a bolt fired earlier isn't counted.
    std::vector<float> shape = Weather().lightning->Offsets();
    for (int frame = 0; frame < static_cast<int>(seconds / GameWorld::kFrame); ++frame) {
        g.Step();
        if (Weather().lightning->Offsets() != shape) times.push_back(Now(g));
        shape = Weather().lightning->Offsets();
    }
    return times;
}
}  // namespace

TEST(Weather, TheFirstSpellComesAfterEightyToTwoHundredNineteenSecondsOfClearSky) {
    for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        GameWorld g(GameWorld::ReturningPlayer, seed);
        g.Step();
        double wait = Weather().nextWeatherChangeTime - Now(g);
        // One frame has already run when the wait is read, so it may be slightly under 80.
        EXPECT_GE(wait, 80 - 0.1) << seed;
        EXPECT_LE(wait, 219) << seed;
        EXPECT_EQ(Weather().activeWeather, WeatherManager::clear);
        g.StepSeconds(1);
        EXPECT_FLOAT_EQ(FogDensity(g), WeatherManager::clearFogDensity);
    }
}

TEST(Weather, SpellsAlternateWithClearAndAFreshBagDealsEachKindOnce) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.Step();
    // Each set takes three spells from the bag. A kind dealt twice would leave another out, and
    // the set would not equal {1, 2, 3}.
    for (int set = 0; set < 3; ++set) {
        std::set<int> kinds;
        for (int i = 0; i < 3; ++i) {
            StepToNextSpell(g);
            kinds.insert(Weather().activeWeather);
            double length = Weather().nextWeatherChangeTime - Now(g);
            EXPECT_GE(length, 40 - 0.1);
            EXPECT_LE(length, 79);
            // The second call ends the spell itself, which must lead back to clear sky before the
            // next kind.
            StepToNextSpell(g);
            EXPECT_EQ(Weather().activeWeather, WeatherManager::clear);
        }
        EXPECT_EQ(kinds, (std::set<int>{1, 2, 3})) << "set " << set;
    }
}

TEST(Weather, RainThickensTheFogInOneSecondAndStrikesWithASecondBolt) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.Step();
    Weather().StartWeather(WeatherManager::rain);
    double start = Now(g);
    EXPECT_TRUE(Weather().rainSystem->IsEmitting());
    EXPECT_TRUE(Weather().dropSystem->IsEmitting());
    g.StepSeconds(0.5);
    EXPECT_NEAR(FogDensity(g), 0.075f, 0.002f);
    // Brings the total to 1.05 seconds, just past the one-second rise, so the density can be
    // compared with its final value.
    g.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(FogDensity(g), WeatherManager::thickFogDensity);

    // 1.05 seconds have passed, so this watches until about 16.05: long enough for a first bolt
    // just before 15 and its second up to 0.6 later.
    std::vector<double> bolts = BoltsDuring(g, 15);
    // Fatal on failure, because the lines below index the first two bolts.
    ASSERT_GE(bolts.size(), 2u);
    EXPECT_GE(bolts[0] - start, 5);
    EXPECT_LT(bolts[0] - start, 15);
    EXPECT_GE(bolts[1] - bolts[0], 0.2 - 0.02);
    EXPECT_LE(bolts[1] - bolts[0], 0.6 + 0.02);
}

TEST(Weather, WithTheToggleOffRainShowsNothingYetTheFogStillRises) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.Step();
    Weather().weatherToggler->OnToggle();
    ASSERT_FALSE(Weather().weatherToggler->isOn);
    Weather().StartWeather(WeatherManager::rain);
    // Sixteen seconds outlast the latest first bolt, due before 15, so an empty list means bolts
    // are held back and not merely late.
    std::vector<double> bolts = BoltsDuring(g, 16);
    EXPECT_TRUE(bolts.empty());
    EXPECT_EQ(Weather().activeWeather, WeatherManager::rain);
    EXPECT_EQ(Weather().rainSystem->ParticleCount(), 0);
    EXPECT_FALSE(Weather().rainSystem->IsPlaying());
    EXPECT_FLOAT_EQ(FogDensity(g), WeatherManager::thickFogDensity);

    // Switched off mid-spell, the falling snow stops at once.
    Weather().weatherToggler->OnToggle();
    // The toggle is on again by now, so snow can be seen falling before it is switched off.
    Weather().StartWeather(WeatherManager::snow);
    g.StepSeconds(1);
    EXPECT_GT(Weather().snowSystem->ParticleCount(), 0);
    Weather().weatherToggler->OnToggle();
    g.Step();
    EXPECT_FALSE(Weather().snowSystem->IsEmitting());
}

}  // namespace rt
