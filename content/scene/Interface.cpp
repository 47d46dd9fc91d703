/*
 * Builds the main screen's interface on three canvases: the score line, the menus (heading, play
 * button, belt indicator) and the overlay that blacks out the scene. Pointers to the parts go into
 * SceneParts, where later builders find them: the offers and the item menu's button hang from
 * p.menu, and the item menu regroups the score labels. Movement is described as named clips on
 * Animators, and none of them is started here. Panels therefore begin in the hidden place and at
 * the zero alpha from which their opening clip starts.
 */
#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "core/SceneManager.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "platform/ADManager.h"
#include "ui/SaveWarning.h"

namespace rt {

namespace {

// A state that slides from `from` to `to` while fading from `a0` to `a1`.
AnimationClip Slide(const char* name, Vec2 from, Vec2 to, float a0, float a1, float seconds, Ease ease) {
    // Two keys per track, the first at time 0 and the second at `seconds`. Position and alpha
    // share length and ease, so the fade ends together with the slide.
    AnimationClip c;
    c.name = name;
    c.position = {{0, from, Ease::Linear}, {seconds, to, ease}};
    c.alpha = {{0, a0, Ease::Linear}, {seconds, a1, ease}};
    return c;
}

void BuildHud(SceneParts& p) {
    World& world = p.world;
    GameObject& canvas = UiCanvas(world, p.root, "HUD", 0);
    GameObject& points = UiElement(world, canvas.transform, "Points", {0, 1}, {0, 1}, {48, -36}, {900, 80});
    p.pointsText = &UiLabel(points, "0 得分", 52, TextAlign::Left);
    GameObject& coins = UiElement(world, canvas.transform, "Coins", {1, 1}, {1, 1}, {-48, -36}, {900, 80});
    p.coinsText = &UiLabel(coins, "0 金币", 52, TextAlign::Right, art::kAccent);
    // Made inactive and handed to the SaveWarning, which sits on the canvas rather than on this
    // label, so the component's own object stays active while the label is hidden.
    GameObject& unsaved =
        UiElement(world, canvas.transform, "Unsaved", {1, 1}, {1, 1}, {-48, -112}, {900, 40});
    UiLabel(unsaved, "进度无法保存，本次进度将不会保留", 28, TextAlign::Right);
    unsaved.SetActive(false);
    canvas.AddComponent<SaveWarning>().label = &unsaved;
}

void BuildHeading(SceneParts& p, Transform& canvas) {
    World& world = p.world;
    // Below the train, where the fighter does not stand.
    const Vec2 home{0, -40}, away{0, 700};
    // The pivot is the heading's top edge, so at home it starts 40 below the screen's centre. Away
    // at 700 its lower edge is still only 470 above the centre, inside a screen that reaches 540,
    // so the fade to zero is what finally hides it.
    GameObject& heading = UiElement(world, canvas, "Heading", {0.5f, 0.5f}, {0.5f, 1}, away, {1400, 230});
    heading.AddComponent<CanvasGroup>().alpha = 0;
    GameObject& title =
        UiElement(world, heading.transform, "Title", {0.5f, 1}, {0.5f, 1}, {0, 0}, {1400, 150});
    UiLabel(title, "RAILTOP", 140, TextAlign::Center, art::kAccent);
    GameObject& sub =
        UiElement(world, heading.transform, "Subtitle", {0.5f, 1}, {0.5f, 1}, {0, -150}, {1400, 70});
    UiLabel(sub, "车顶功夫 · 一路向前", 48, TextAlign::Center);
    auto& anim = heading.AddComponent<Animator>();
    // Starts at exactly the position and alpha the heading was created with, so there is no jump
    // when it begins. OutBack overshoots home a little before settling.
    anim.clips = {Slide("headingStart", away, home, 0, 1, 0.8f, Ease::OutBack),
                  Slide("headingClose", home, away, 1, 0, 0.5f, Ease::InCubic)};
    p.heading = &anim;
}

void BuildBeltIndicator(SceneParts& p, Transform& panel) {
    World& world = p.world;
    // Beside the play button: the belt the waiting exam is for.
    const Vec2 at{420, -20};
    // Made before the belt and at the same point, so the rays lie under it. Neither picture takes
    // the pointer.
    GameObject& radial = UiElement(world, panel, "BeltRadial", {0.5f, 0.5f}, {0.5f, 0.5f}, at, {300, 300});
    auto& rays = radial.AddComponent<UiImage>();
    rays.sprite = Picture<art::Radial>();
    rays.color = Color{art::kAccent.r, art::kAccent.g, art::kAccent.b, 0.6f};
    rays.raycastTarget = false;
    p.beltRadial = &radial;
    GameObject& belt = UiElement(world, panel, "Belt", {0.5f, 0.5f}, {0.5f, 0.5f}, at, {260, 110});
    auto& beltImage = belt.AddComponent<UiImage>();
    beltImage.sprite = Picture<art::Belt>();
    beltImage.raycastTarget = false;
    p.beltImage = &beltImage;
    // A child of the belt, so it moves and hides with it, yet it has its own image so that its
    // colour can be set apart from the belt's.
    GameObject& stripe =
        UiElement(world, belt.transform, "BeltStripe", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 22}, {260, 14});
    auto& stripeImage = stripe.AddComponent<UiImage>();
    stripeImage.sprite = Picture<art::BeltStripe>();
    stripeImage.raycastTarget = false;
    p.beltAltImage = &stripeImage;
}

void BuildMenu(SceneParts& p, Transform& canvas) {
    World& world = p.world;
    GameObject& ui2 = UiFill(world, canvas, "BetweenRuns");
    p.ui2 = &ui2;
    // The panel hangs from the screen's bottom by its lower edge. Hidden at -420 and 300 high, its
    // top is at -120, fully off the screen; shown, it spans 40 to 340.
    const Vec2 shown{0, 40}, hidden{0, -420};
    GameObject& panel = UiElement(world, ui2.transform, "Menu", {0.5f, 0}, {0.5f, 0}, hidden, {760, 300});
    panel.AddComponent<CanvasGroup>().alpha = 0;
    BuildBeltIndicator(p, panel.transform);

    // The closure captures only the world, which owns the button and so outlives it; SceneParts is
    // not captured. The ad manager is told before the game starts, and the start is skipped when
    // there is no SceneManager.
    p.playButton = &UiButton(world, panel.transform, "Play", {0.5f, 0.5f}, {0, -20}, {520, 150}, "开始", 84,
                             art::kAccent, art::kSilhouette, [&world] {
                                 ADManager::Get(world).ShowStartGame();
                                 if (SceneManager::instance) SceneManager::instance->StartGame();
                             });

    auto& anim = panel.AddComponent<Animator>();
    // Five names but only two movements: menuOpen and menuGameOver slide in, the other three slide
    // out. Retiming one leaves its twins as they are, so change them together if they should stay
    // alike.
    anim.clips = {Slide("menuOpen", hidden, shown, 0, 1, 0.6f, Ease::OutCubic),
                  Slide("menuClose", shown, hidden, 1, 0, 0.4f, Ease::InCubic),
                  Slide("menuRestart", shown, hidden, 1, 0, 0.4f, Ease::InCubic),
                  Slide("menuGameOver", hidden, shown, 0, 1, 0.6f, Ease::OutCubic),
                  Slide("closeGameOver", shown, hidden, 1, 0, 0.4f, Ease::InCubic)};
    p.menu = &anim;
}

void BuildOverlays(SceneParts& p) {
    World& world = p.world;
    GameObject& canvas = UiCanvas(world, p.root, "Overlay", 0, true);
    // The fader opens the scene from black; the shine overlay covers the world's jumps. While
    // either hides the whole screen, nothing under it is drawn.
    if (auto* render = world.System<RenderSystem>()) render->curtain = canvas.GetComponent<Canvas>();
    GameObject& fader = UiFill(world, canvas.transform, "Fader");
    auto& black = fader.AddComponent<UiImage>();
    // Opaque from the first frame, so the scene is not seen before faderOpen runs; that clip then
    // clears it over 1.2 seconds.
    black.color = Color::Black();
    // The fader still covers the whole screen once it is clear, and would catch every press meant
    // for the menus if it were a raycast target.
    black.raycastTarget = false;
    auto& fade = fader.AddComponent<Animator>();
    AnimationClip open;
    open.name = "faderOpen";
    open.alpha = {{0, 1, Ease::Linear}, {1.2f, 0, Ease::InOutQuad}};
    fade.clips = {open};
    p.fader = &fade;

    GameObject& shine = UiFill(world, canvas.transform, "Shine");
    auto& overlay = shine.AddComponent<UiImage>();
    // Fully transparent at rest; whoever covers a jump raises the alpha through p.shine.
    overlay.color = Color{0, 0, 0, 0};
    overlay.raycastTarget = false;
    p.shine = &overlay;
}

}  // namespace

// Heading and menu share the canvas at order 10, above the HUD at 0.
void BuildInterface(SceneParts& p) {
    BuildHud(p);
    GameObject& canvas = UiCanvas(p.world, p.root, "Menus", 10);
    BuildHeading(p, canvas.transform);
    BuildMenu(p, canvas.transform);
    BuildOverlays(p);
}

}  // namespace rt
