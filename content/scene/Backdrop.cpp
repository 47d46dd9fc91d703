#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "world/ObjectRepeater.h"

namespace rt {

namespace {

constexpr int kSkyOrder = -1000;
constexpr int kStarOrder = -990;
constexpr int kMoonOrder = -980;
constexpr int kMountainOrder = -900;
constexpr int kGroundOrder = -100;
constexpr int kPropOrder = -50;

SpriteRenderer& AddSprite(GameObject& o, std::shared_ptr<const Sprite> sprite, int order, bool lit = true) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = order;
    r.lit = lit;
    return r;
}

// Things that stay with the camera: the sky, the stars, the moon, the far mountains.
void BuildSky(SceneParts& p) {
    World& world = p.world;
    Transform& cam = p.camera->transform();
    GameObject& sky = world.CreateObject("Sky", &cam);
    sky.transform.localPosition = {0, 0, 120};
    AddSprite(sky, art::Sky(400, 160), kSkyOrder, false);

    GameObject& stars = world.CreateObject("Stars", &cam);
    stars.transform.localPosition = {0, 24, 110};
    p.starHolder = &stars.transform;
    auto star = art::Star();
    world.RegisterTemplate("Prefabs/Star", [star](World& w, Transform* parent) -> GameObject& {
        GameObject& o = w.CreateObject("Star", parent);
        AddSprite(o, star, kStarOrder, false);
        return o;
    });

    GameObject& moon = world.CreateObject("Moon", &cam);
    moon.transform.localPosition = {38, 28, 105};
    AddSprite(moon, art::Moon(), kMoonOrder, false);

    for (int i = 0; i < 2; ++i) {
        GameObject& range = world.CreateObject("Mountains", &cam);
        range.transform.localPosition = {i == 0 ? 10.f : -20.f, i == 0 ? -12.f : -16.f, 100.f - 10.f * static_cast<float>(i)};
        AddSprite(range, art::MountainRange(320, 14 + 6 * static_cast<float>(i), i), kMountainOrder + i);
    }
    GameObject& band = world.CreateObject("GroundBand", &cam);
    band.transform.localPosition = {0, -0.3f, 14};  // its top is the horizon
    AddSprite(band, art::GroundBand(120, 20), kGroundOrder);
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
    p.treeRepeaters.push_back(&MakeRepeater(p, "TreesNear", -8, 8, 2.5f, trees(Color::Hex(0x1C2240)), {0.55f, 0.85f}));
    p.treeRepeaters.push_back(&MakeRepeater(p, "TreesMid", -6.5f, 10, 2, trees(Color::Hex(0x252C52)), {0.6f, 1.0f}));
    p.treeRepeaters.push_back(&MakeRepeater(p, "TreesFar", -5, 12, 1.6f, trees(Color::Hex(0x2E3662)), {0.8f, 1.2f}));
}

}  // namespace

void BuildBackdrop(SceneParts& p) {
    BuildSky(p);
    BuildProps(p);
}

}  // namespace rt
