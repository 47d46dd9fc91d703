/*
 * Builds the weather object with its four particle systems and the lightning bolt, and gives
 * WeatherManager pointers to them all. Each particle system is described by an Effect that
 * MakeEffect copies into a new component; settings that only one effect needs are made afterwards
 * on the result. All the parts are children of the weather object, so they move along with it. The
 * camera and the weather toggle are read from SceneParts and must be there first.
 */
#include "content/scene/SceneParts.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/LightningBolt.h"
#include "engine/gfx/ParticleSystem.h"
#include "world/WeatherManager.h"

namespace rt {

namespace {

constexpr int kBoltOrder = -500;   // in the sky: in front of the mountains, behind the hills
constexpr int kWeatherOrder = 30;  // in front of the fighters

// Filled by position at each use, so the order of the fields matters. Speed, size and lifetime
// share one type, and swapping two of them would still compile.
struct Effect {
    const char* name;
    Vec3 position;  // from the weather object, which rides just in front of the fighters
    Vec3 box;
    Vec3 direction;
    float spread;
    FloatRange speed, size, lifetime;
    Color color;
    float rate;
    int maxParticles;
    float drift;  // the wind of the train's travel
    ParticleSystem::Shape shape;
    bool lit;
};

ParticleSystem& MakeEffect(World& world, Transform& parent, const Effect& e) {
    GameObject& o = world.CreateObject(e.name, &parent);
    o.transform.localPosition = e.position;
    // Created waiting, so an effect does not start merely because it was built; the manager holds
    // the pointers to start it by.
    auto& ps = o.AddComponent<ParticleSystem>(e.maxParticles, ParticleSystem::OnAwake::Wait);
    ps.emitBoxSize = e.box;
    ps.emitDirection = e.direction;
    ps.spreadDegrees = e.spread;
    ps.startSpeed = e.speed;
    ps.startSize = e.size;
    ps.startLifetime = e.lifetime;
    ps.startColor = e.color;
    ps.emissionRate = e.rate;
    ps.velocityOverLifetimeX = e.drift;
    ps.shape = e.shape;
    ps.lit = e.lit;
    ps.sortingOrder = kWeatherOrder;
    return ps;
}

}  // namespace

void BuildWeather(SceneParts& p) {
    World& world = p.world;
    GameObject& weather = world.CreateObject("Weather", p.root);
    weather.transform.localPosition = {0, 3, -12.5f};
    auto& manager = weather.AddComponent<WeatherManager>();
    manager.cameraTransform = &p.camera->transform();
    // The pointer is copied as it is now, so BuildSettings has to have filled it before this runs.
    manager.weatherToggler = p.weatherToggle;

    using Shape = ParticleSystem::Shape;
    const Color rain{0.75f, 0.8f, 0.95f, 0.5f};
    // Drops fall at 16 to 20 units a second for about half a second, so each travels roughly 7 to
    // 10 units from its start 5.5 above the weather object. At 380 a second and at most 0.5
    // seconds of life about 190 are alive at once, within the limit of 420. When changing a rate
    // or lifetime, keep rate times longest lifetime under the limit; the other three effects keep
    // to this too.
    manager.rainSystem = &MakeEffect(world, weather.transform,
                                     {"Rain",
                                      {0, 5.5f, 0},
                                      {18, 0.3f, 3},
                                      {0, -1, 0},
                                      8,
                                      {16, 20},
                                      {0.025f, 0.03f},
                                      {0.45f, 0.5f},
                                      rain,
                                      380,
                                      420,
                                      -3,
                                      Shape::Streak,
                                      false});
    manager.rainSystem->streakLength = 0.04f;
    // Splashes on the roof the fighters stand on.
    ParticleSystem& drops = MakeEffect(world, weather.transform,
                                       {"Drops",
                                        {0, 1.27f, 1.28f},
                                        {14, 0, 0.3f},
                                        {0, 1, 0},
                                        70,
                                        {1, 2},
                                        {0.03f, 0.04f},
                                        {0.2f, 0.3f},
                                        {0.8f, 0.85f, 1, 0.6f},
                                        60,
                                        40,
                                        0,
                                        Shape::Quad,
                                        false});
    // Bends the short upward hop back down; without it the splashes would fly off in straight
    // lines.
    drops.gravity = 8;
    manager.dropSystem = &drops;
    // Embers start below the weather object and rise slowly. The drift of -1.2 over 4 to 6 seconds
    // carries them 4.8 to 7.2 units to negative x, and the box is centred at x = 4 to make up for
    // part of that. Up to 35 * 6 = 210 are alive, under the limit of 240.
    ParticleSystem& embers = MakeEffect(world, weather.transform,
                                        {"Embers",
                                         {4, -1.5f, 1},
                                         {20, 0.5f, 3},
                                         {0, 1, 0},
                                         50,
                                         {0.6f, 1.4f},
                                         {0.06f, 0.13f},
                                         {4, 6},
                                         {1, 0.55f, 0.2f, 1},
                                         35,
                                         240,
                                         -1.2f,
                                         Shape::SoftDisc,
                                         false});
    embers.colorOverLifetime = true;
    embers.colorStart = {1, 1, 0.7f, 1};
    // The end colour has zero alpha, so an ember fades out instead of vanishing at full brightness
    // when its lifetime ends.
    embers.colorEnd = {1, 0.3f, 0.1f, 0};
    manager.emberSystem = &embers;
    // Snow is slow and long-lived: 70 a second for up to 9 seconds gives 630 flakes, just under
    // the limit of 700. Its box is also shifted towards positive x against the drift. It is the
    // one effect here marked as lit.
    manager.snowSystem = &MakeEffect(world, weather.transform,
                                     {"Snow",
                                      {3, 5, 1},
                                      {22, 0.3f, 4},
                                      {0, -1, 0},
                                      40,
                                      {0.6f, 1.2f},
                                      {0.05f, 0.11f},
                                      {7, 9},
                                      {0.95f, 0.97f, 1, 0.9f},
                                      70,
                                      700,
                                      -0.8f,
                                      Shape::SoftDisc,
                                      true});

    // The bolt strikes far off in the sky and ends behind the hills.
    GameObject& source = world.CreateObject("LightningSource", &weather.transform);
    source.transform.localPosition = {5, 30, 60};
    GameObject& dest = world.CreateObject("LightningDest", &weather.transform);
    // The end point is 32 units below the source and 4 to the side, at the same depth, so the bolt
    // comes down slightly slanted.
    dest.transform.localPosition = {9, -2, 60};
    manager.lightningSource = &source;
    manager.lightningDest = &dest;
    GameObject& bolt = world.CreateObject("Lightning", &weather.transform);
    auto& lightning = bolt.AddComponent<LightningBolt>();
    // The bolt takes its ends from the same two objects the manager holds, so moving either object
    // changes where the bolt runs.
    lightning.source = &source;
    lightning.destination = &dest;
    lightning.width = 0.7f;
    lightning.glowWidth = 5;
    lightning.lit = false;
    // The bolt gets its own order, far below the 30 of the particles, because it belongs behind
    // the hills and not in front of the fighters.
    lightning.sortingOrder = kBoltOrder;
    manager.lightning = &lightning;
}

}  // namespace rt
