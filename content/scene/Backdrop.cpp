#include <cmath>

#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/SpriteRenderer.h"
#include "world/AmbientLight.h"
#include "world/BackgroundLayer.h"
#include "world/MountainGenerator.h"
#include "world/ObjectRepeater.h"
#include "world/Overcast.h"
#include "world/TerrainManager.h"

namespace rt {

namespace {

constexpr int kSkyOrder = -1000;
constexpr int kStarOrder = -990;
constexpr int kMoonOrder = -980;
constexpr int kMountainOrder = -900;
constexpr int kGroundOrder = -100;
constexpr int kPropOrder = -50;
constexpr int kForegroundOrder = 25;  // in front of the train and the fighters

constexpr float kSkyRadius = 600;
constexpr float kSunRise = 30;  // how high above the horizon the sun and moon pass

SpriteRenderer& AddSprite(GameObject& o, std::shared_ptr<const Sprite> sprite, int order, bool lit = true) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = order;
    r.lit = lit;
    return r;
}

// The four looks of the day, held for a while around day and night.
template <class T>
Keyed<T> AroundTheDay(float scale, T day, T dusk, T night, T dawn) {
    return {{0, day},
            {0.18f * scale, day},
            {0.25f * scale, dusk},
            {0.32f * scale, night},
            {0.68f * scale, night},
            {0.75f * scale, dawn},
            {0.82f * scale, day},
            {scale, day}};
}

Color Hex(uint32_t rgb) { return Color::Hex(rgb); }

// The sky wheel's colours by angle: day overhead at 0 degrees, dusk at 90, night at 180, dawn at 270.
Gradient SkyRow(uint32_t day, uint32_t dusk, uint32_t night, uint32_t dawn) {
    return AroundTheDay<Color>(360, Hex(day), Hex(dusk), Hex(night), Hex(dawn));
}

void SetUpDayAndNight(AmbientLight& light) {
    light.speed = 0.004f;  // a whole day in a little over four minutes
    // Turning on through 360 at dawn, so the wheel never spins back.
    light.rotationCurve = {{0, 0},       {0.18f, 0},   {0.25f, 90},  {0.32f, 180},
                           {0.68f, 180}, {0.75f, 270}, {0.82f, 360}, {1, 360}};
    light.ambientLight = AroundTheDay<Color>(1, {1.45f, 1.5f, 1.4f, 1}, {1.2f, 0.95f, 0.95f, 1},
                                             {0.78f, 0.8f, 0.95f, 1}, {1.2f, 1.05f, 0.95f, 1});
    light.fog = AroundTheDay<Color>(1, Hex(0x9DB8D2), Hex(0x9A6B7E), Hex(0x2A2F55), Hex(0xB89A9A));
    light.sunFlarePower = {{0, Color::White()},   {0.2f, Color::White()}, {0.27f, {1, 1, 1, 0}},
                           {0.73f, {1, 1, 1, 0}}, {0.8f, Color::White()}, {1, Color::White()}};
    light.moonFlarePower = {{0, {1, 1, 1, 0}},      {0.22f, {1, 1, 1, 0}}, {0.3f, Color::White()},
                            {0.7f, Color::White()}, {0.78f, {1, 1, 1, 0}}, {1, {1, 1, 1, 0}}};
    light.rainFog = Hex(0x3E4552);
    light.snowFog = Hex(0x7D8696);
}

// On the sky wheel at `degrees` clockwise from the top, just above its rim.
void PlaceOnWheel(Transform& t, float degrees) {
    float a = degrees * 3.1415927f / 180;
    float r = kSkyRadius + kSunRise;
    t.localPosition = {r * std::sin(a), r * std::cos(a), -2};
}

// Things that stay with the camera: the sky wheel with the sun and moon on it, and the stars.
// Returns the sky's renderer.
Renderer& BuildSky(SceneParts& p) {
    World& world = p.world;
    Transform& cam = p.camera->transform();
    GameObject& sky = world.CreateObject("Sky", &cam);
    sky.transform.localPosition = {0, 0, 120};
    GameObject& wheel = world.CreateObject("SkyWheel", &sky.transform);
    wheel.transform.localPosition = {0, -kSkyRadius, 0};
    const Gradient horizon = SkyRow(0xD4E7F2, 0xF0A060, 0x5B5E93, 0xF3C68C);
    const art::SkyRing rings[] = {
        {-80, horizon},
        {0, horizon},
        {22, SkyRow(0x8DBAE3, 0xB0607E, 0x3A4279, 0xC4899F)},
        {60, SkyRow(0x4A7FC4, 0x2E3370, 0x0A0F2C, 0x3A4A82)},
        {160, SkyRow(0x4A7FC4, 0x2E3370, 0x0A0F2C, 0x3A4A82)},
    };
    GameObject& sun = world.CreateObject("Sun", &wheel.transform);
    PlaceOnWheel(sun.transform, -5);
    GameObject& moon = world.CreateObject("Moon", &wheel.transform);
    PlaceOnWheel(moon.transform, 185);

    // Rain and snow bring an overcast, mixed into the sky, the sun, the moon and the stars.
    GameObject& cover = world.CreateObject("Overcast", &sky.transform);
    cover.transform.localPosition = {0, 0, -10};
    auto& overcast = cover.AddComponent<Overcast>();
    Renderer& skyRenderer =
        AddSprite(wheel, overcast.Cover(art::SkyWheel(kSkyRadius, rings)), kSkyOrder, false);

    auto& light = sky.AddComponent<AmbientLight>();
    light.overcast = &overcast;
    SetUpDayAndNight(light);
    light.skyPlane = &wheel.transform;
    light.sunFlare = &AddSprite(sun, overcast.Cover(art::Sun()), kMoonOrder, false);
    light.moonFlare = &AddSprite(moon, overcast.Cover(art::Moon()), kMoonOrder, false);
    p.ambientLight = &light;

    GameObject& stars = world.CreateObject("Stars", &cam);
    stars.transform.localPosition = {0, 24, 110};
    p.starHolder = &stars.transform;
    auto star = overcast.Cover(art::Star());
    world.RegisterTemplate("Prefabs/Star", [star](World& w, Transform* parent) -> GameObject& {
        GameObject& o = w.CreateObject("Star", parent);
        AddSprite(o, star, kStarOrder, false);
        return o;
    });
    return skyRenderer;
}

struct RangeSetup {
    float depth;     // in front of the camera
    float parallax;  // how much of the camera's travel the range is left behind by
    float scale;
    int hills;
    float peakY;  // the world height the passing peak eases to
    uint32_t color;
};

// Two or three ranges, each paler with distance; the fog adds the haze. The nearest keeps
// the `sky` to what they and the ground leave showing.
void BuildMountains(SceneParts& p, Renderer& sky) {
    World& world = p.world;
    Transform& cam = p.camera->transform();
    const RangeSetup ranges[] = {
        {105, 0.12f, 2.0f, 10, 15, 0x39406A},
        {80, 0.2f, 1.7f, 12, 11, 0x262C4E},
        {60, 0.32f, 1.3f, 14, 8, 0x161A33},
    };
    int order = kMountainOrder;
    MountainGenerator* farther = nullptr;  // built far to near, so it moves first each frame
    for (const RangeSetup& r : ranges) {
        GameObject& layer = world.CreateObject("MountainLayer", &cam);
        layer.transform.localPosition = {0, 0, r.depth};
        auto& parallax = layer.AddComponent<BackgroundLayer>();
        parallax.mover = &cam.gameObject();
        parallax.parallaxFactor = r.parallax;
        parallax.camera = p.camera;

        // The range begins off the left of the screen and slides past as the camera travels.
        float halfView = r.depth * 0.47f * 2.4f;
        GameObject& range = world.CreateObject("Mountains", &layer.transform);
        range.transform.localPosition = {-halfView, r.peakY - 3.27f, 0};
        auto& mountains = range.AddComponent<MountainGenerator>();
        mountains.numberOfHills = r.hills;
        mountains.scale = r.scale;
        mountains.camera = p.camera;
        mountains.sortingOrder = order++;
        mountains.material = std::make_shared<Material>();
        mountains.material->SetColor(Material::kMainColor, Hex(r.color));
        mountains.behind = farther;
        farther = &mountains;
    }
    farther->sky = &sky;
    p.nearestRange = farther;
}

// The rolling hills under the train, built in the ground's own units: a hill is hundreds of
// them wide, so the frame scales them down to the world.
void BuildHills(SceneParts& p) {
    World& world = p.world;
    GameObject& frame = world.CreateObject("GroundFrame", p.root);
    frame.transform.localPosition = {-8, 2.8f, 0};  // level with the rail: the flat lies behind the train
    frame.transform.localScale = {0.016f, 0.006f, 1};
    GameObject& ground = world.CreateObject("Terrain", &frame.transform);
    auto& terrain = ground.AddComponent<TerrainManager>();
    terrain.camera = p.camera;
    terrain.terrainMaterial = std::make_shared<Material>();
    terrain.textureSize = 20;
    terrain.sortingOrder = kGroundOrder;
    if (p.nearestRange) p.nearestRange->ground = &terrain;
    // Lighter than the silhouettes in front of it, so the train and the bushes read against it.
    terrain.look.rim = Hex(0x7482B0);
    terrain.look.strip = Hex(0x30385A);
    terrain.look.body = Hex(0x272D48);
    terrain.look.bodyDeep = Hex(0x1A1E33);
    terrain.look.bodyDepth = 1500;
    terrain.physicsMaterial.friction = 0.8f;
    // A chunk is 56 units; building the next one 28 ahead of the camera keeps the screen
    // covered on both sides however the camera swings about the fighter.
    p.camera->orthographicSize = 14;
}

// Props that stand still in the world and so stream past as the train travels.
ObjectRepeater& MakeRepeater(SceneParts& p, const char* name, float z, int count, float spacing,
                             const std::vector<std::shared_ptr<const Sprite>>& sprites, Vec2 scaleRange) {
    World& world = p.world;
    GameObject& holder = world.CreateObject(name, p.root);
    holder.transform.localPosition = {0, 2.9f, z};  // the ground beside the track
    auto& repeater = holder.AddComponent<ObjectRepeater>();
    repeater.minDist = 4;
    repeater.maxDist = 4 + spacing * static_cast<float>(count);
    repeater.minYOffset = -0.2f;
    repeater.maxYOffset = 0.1f;
    for (int i = 0; i < count; ++i) {
        GameObject& prop = world.CreateObject("Prop", &holder.transform);
        float s = world.random.Range(scaleRange.x, scaleRange.y);
        prop.transform.localScale = {s, s, 1};
        AddSprite(prop, sprites[static_cast<size_t>(i) % sprites.size()], kPropOrder + static_cast<int>(-z));
        repeater.objects.push_back(&prop);
    }
    return repeater;
}

void BuildProps(SceneParts& p) {
    // Farther layers are paler, as in haze; all stay lighter than the fighters in front of them.
    auto trees = [](Color c) {
        return std::vector<std::shared_ptr<const Sprite>>{art::Tree(3.2f, 0, c), art::Tree(2.6f, 1, c),
                                                          art::Tree(4, 2, c), art::Tree(2.2f, 3, c)};
    };
    std::vector<std::shared_ptr<const Sprite>> poles{art::Pole()};
    // World depths: the fighters stand at z = -11.22 (the mover sits at z = -10).
    p.treeRepeaters.push_back(&MakeRepeater(p, "Poles", -9.2f, 3, 6, poles, {1, 1}));
    p.treeRepeaters.push_back(
        &MakeRepeater(p, "TreesNear", -8, 8, 2.5f, trees(Color::Hex(0x1C2240)), {0.55f, 0.85f}));
    p.treeRepeaters.push_back(
        &MakeRepeater(p, "TreesMid", -6.5f, 10, 2, trees(Color::Hex(0x252C52)), {0.6f, 1.0f}));
    p.treeRepeaters.push_back(
        &MakeRepeater(p, "TreesFar", -5, 12, 1.6f, trees(Color::Hex(0x2E3662)), {0.8f, 1.2f}));

    // Bushes close to the camera sweep through the bottom of the screen.
    std::vector<std::shared_ptr<const Sprite>> bushes{art::Bush(0), art::Bush(1), art::Bush(2)};
    ObjectRepeater& near = MakeRepeater(p, "Bushes", -14.6f, 9, 1.8f, bushes, {0.4f, 0.65f});
    near.transform().localPosition.y = 1.95f;
    near.minDist = 2;
    for (GameObject* bush : near.objects)
        bush->GetComponent<SpriteRenderer>()->sortingOrder = kForegroundOrder;
    p.treeRepeaters.push_back(&near);
}

}  // namespace

void BuildBackdrop(SceneParts& p) {
    BuildMountains(p, BuildSky(p));
    BuildHills(p);
    BuildProps(p);
}

}  // namespace rt
