// The award scene: the box in the fighter's hands, the big coin behind a coin award, and the
// radial panel that says what was won.
#include "content/art/ItemsArt.h"
#include "content/art/SceneArt.h"
#include "content/art/Shapes.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "economy/ItemManager.h"
#include "engine/anim/BoneFollower.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace rt {

namespace {

constexpr int kDroppingOrder = 12;  // in front of the fighter, like his hat
constexpr int kCoinOrder = 6;       // behind the fighters
// The panel stands beside the fighter, who catches the box in the middle of the screen: the
// heading high, the prize under it, the caption on the dark carriage below.
constexpr Vec2 kPictureAt{-540, 150};

UiImage& Picture(World& world, Transform& parent, const char* name, Vec2 at, Vec2 size) {
    GameObject& o = UiElement(world, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    auto& image = o.AddComponent<UiImage>();
    image.raycastTarget = false;
    o.SetActive(false);
    return image;
}

Text& Caption(World& world, Transform& parent, const char* name, Vec2 at, float size, Color color) {
    GameObject& o = UiElement(world, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {800, 140});
    return UiLabel(o, "", size, TextAlign::Center, color);
}

// A belt folded in the hands, in world units (the interface belt is far larger), tinted by its
// renderer like the worn one.
std::shared_ptr<const Sprite> HeldBelt() {
    Sprite s;
    const Color c{1, 1, 1, 1};
    AddRect(s, {-0.32f, -0.035f}, {0.32f, 0.035f}, c);
    AddRect(s, {-0.05f, -0.05f}, {0.05f, 0.05f}, c);
    AddPolygon(s, {{-0.03f, -0.03f}, {-0.13f, -0.24f}, {-0.07f, -0.25f}, {0.01f, -0.04f}}, c);
    AddPolygon(s, {{0.03f, -0.03f}, {0.14f, -0.22f}, {0.08f, -0.24f}, {-0.01f, -0.04f}}, c);
    return Finish(std::move(s));
}

void BuildWorldPieces(SceneParts& p, ItemManager& items) {
    World& world = p.world;
    GameObject& hands = world.CreateObject("DroppingItem", &p.player->transform);
    hands.transform.localPosition = {0, 0, -0.03f};
    auto& follow = hands.AddComponent<BoneFollower>();
    follow.skeletonAnimation = p.playerRig;
    follow.boneName = "weapon1";
    auto& dropping = hands.AddComponent<SpriteRenderer>();
    dropping.sortingOrder = kDroppingOrder;
    dropping.lit = false;  // the prize shows its own colours, day or night
    items.beltSprite = HeldBelt();
    items.droppingItem = &dropping;
    hands.SetActive(false);

    GameObject& coin = world.CreateObject("AwardCoin", &p.player->transform);
    coin.transform.localPosition = {0, 1.4f, 0.6f};
    coin.transform.localScale = {0, 0, 0};
    auto& coinRenderer = coin.AddComponent<SpriteRenderer>();
    if (const auto* picture = art::ItemSprites().Find("Items/Hats/hat0")) coinRenderer.sprite = *picture;
    coinRenderer.sortingOrder = kCoinOrder;
    coinRenderer.lit = false;
    items.coinRenderer = &coinRenderer;
    coin.SetActive(false);
}

}  // namespace

void BuildAwardPanel(SceneParts& p) {
    World& world = p.world;
    ItemManager& items = *p.items;
    BuildWorldPieces(p, items);

    GameObject& canvas = UiCanvas(world, p.root, "Awards", 20);
    GameObject& panel =
        UiElement(world, canvas.transform, "GotItem", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0;
    items.gotItem = &group;

    // A dark card under the column, so the words read over the lit carriages.
    GameObject& card = UiElement(world, panel.transform, "Card", {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {kPictureAt.x, kPictureAt.y + 10}, {760, 700});
    auto& cardImage = card.AddComponent<UiImage>();
    cardImage.color = Color{0.03f, 0.04f, 0.08f, 0.6f};
    cardImage.raycastTarget = false;

    // What opens radially: the rays and the picture of the prize.
    GameObject& radial =
        UiElement(world, panel.transform, "Radial", {0.5f, 0.5f}, {0.5f, 0.5f}, kPictureAt, {10, 10});
    auto& anim = radial.AddComponent<Animator>();
    AnimationClip open;
    open.name = "radialOpen";
    open.scale = {{0, {0.2f, 0.2f}, Ease::Linear}, {0.45f, {1, 1}, Ease::OutBack}};
    AnimationClip close;
    close.name = "radialClose";
    close.scale = {{0, {1, 1}, Ease::Linear}, {0.3f, {0.3f, 0.3f}, Ease::InCubic}};
    anim.clips = {open, close};
    items.radialOpenAnim = &anim;
    GameObject& rays =
        UiElement(world, radial.transform, "Rays", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 620});
    auto& raysImage = rays.AddComponent<UiImage>();
    static const auto radialArt = art::Radial();
    raysImage.sprite = radialArt.get();
    raysImage.color = Color{art::kAccent.r, art::kAccent.g, art::kAccent.b, 0.55f};
    raysImage.raycastTarget = false;

    items.gotWeaponImage = &Picture(world, radial.transform, "Weapon", {0, 0}, {250, 250});
    items.gotHatImage = &Picture(world, radial.transform, "Hat", {0, 0}, {250, 250});
    static const auto beltArt = art::Belt();
    static const auto stripeArt = art::BeltStripe();
    items.gotBeltImage = &Picture(world, radial.transform, "Belt", {0, 0}, {420, 180});
    items.gotBeltImage->sprite = beltArt.get();
    items.gotBeltAltImage = &Picture(world, items.gotBeltImage->transform(), "Stripe", {0, 36}, {420, 22});
    items.gotBeltAltImage->sprite = stripeArt.get();
    items.gotBeltAltImage->color = Color::Black();
    items.gotBeltAltImage->gameObject().SetActive(false);

    // Headings above the picture, captions below it; only the award's own are filled.
    Transform& t = panel.transform;
    const Vec2 heading{kPictureAt.x, kPictureAt.y + 240}, caption{kPictureAt.x, kPictureAt.y - 215};
    items.youEarnedText = &Caption(world, t, "YouEarned", heading, 84, art::kAccent);
    items.weaponDuplicateText = &Caption(world, t, "WeaponNews", heading, 72, art::kAccent);
    items.hatDuplicateText = &Caption(world, t, "HatNews", heading, 72, art::kAccent);
    items.gotWeaponText = &Caption(world, t, "WeaponName", caption, 56, Color::White());
    items.gotHatText = &Caption(world, t, "HatName", caption, 56, Color::White());
    items.gotBeltText = &Caption(world, t, "BeltName", caption, 64, Color::White());
    UiButton(world, t, "Close", {620, -380}, {360, 120}, "继续", art::kAccent, art::kSilhouette, [] {
        if (ItemManager::instance) ItemManager::instance->CloseGotItem();
    });
    panel.SetActive(false);
}

}  // namespace rt
