#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "ui/ScreenshotManager.h"

namespace rt {

namespace {

// The captured rectangle in canvas units at the reference size: centred, 960 x 768.
constexpr float kPictureHalfHeight = 384;

Text& Caption(World& world, Transform& canvas, const char* name, Vec2 at, const char* text, float size,
              Color color, TextAlign align) {
    GameObject& o = UiElement(world, canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {440, 80});
    return UiLabel(o, text, size, align, color);
}

// Printed over the picture after a run: the belt worn, the score and the best coin combo.
void BuildPrintedItems(World& world, Transform* root, ScreenshotManager& shots) {
    GameObject& canvas = UiCanvas(world, root, "ScreenshotItems", 0);
    canvas.GetComponent<Canvas>()->captureOnly = true;
    const float top = kPictureHalfHeight - 60, bottom = -kPictureHalfHeight + 70;
    shots.beltText =
        &Caption(world, canvas.transform, "Belt", {0, top}, "NO BELT", 52, art::kAccent, TextAlign::Center);
    Caption(world, canvas.transform, "ScoreCaption", {-230, bottom + 50}, "得分", 32, Color::White(),
            TextAlign::Center);
    shots.scoreText = &Caption(world, canvas.transform, "Score", {-230, bottom}, "0", 64, Color::White(),
                               TextAlign::Center);
    Caption(world, canvas.transform, "ComboCaption", {230, bottom + 50}, "最高连击", 32, Color::White(),
            TextAlign::Center);
    shots.coinComboText = &Caption(world, canvas.transform, "Combo", {230, bottom}, "0", 64,
                                   Color{1, 0.82f, 0.25f, 1}, TextAlign::Center);
    canvas.SetActive(false);
    shots.screenshotItems = &canvas;
}

}  // namespace

void BuildScreenshots(SceneParts& p) {
    World& world = p.world;
    ScreenshotManager& shots = *p.screenshots;
    GameObject& cameraObject = world.CreateObject("CaptureCamera", p.root);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.isMain = false;
    camera.SetEnabled(false);
    shots.camera = &camera;
    BuildPrintedItems(world, p.root, shots);

    // On the game-over screen, left of the menu button.
    GameObject& thumbnail =
        UiElement(world, p.menu->transform(), "Thumbnail", {0.5f, 0.5f}, {0.5f, 0.5f}, {-740, 0}, {320, 256});
    shots.ssThumbnail = &thumbnail.AddComponent<RawImage>();
    shots.ssThumbnail->raycastTarget = false;
    thumbnail.SetActive(false);
}

}  // namespace rt
