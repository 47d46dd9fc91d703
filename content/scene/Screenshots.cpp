#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiImage.h"
#include "ui/ScreenshotManager.h"

namespace rt {

namespace {

// The captured rectangle in canvas units at the reference size: centred, 960 x 768.
constexpr float kPictureHalfHeight = 384;

Text& Caption(World& world, Transform& canvas, const char* name, Vec2 at, const char* text, float size,
              Color color, TextAlign align) {
    GameObject& o = UiElement(world, canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {460, size * 1.4f});
    return UiLabel(o, text, size, align, color);
}

// Printed over the picture after a run: the belt worn, the score and the best coin combo.
void BuildPrintedItems(World& world, Transform* root, ScreenshotManager& shots) {
    GameObject& canvas = UiCanvas(world, root, "ScreenshotItems", 0);
    canvas.GetComponent<Canvas>()->captureOnly = true;
    // Large: the picture is seen at a third of its size.
    const float top = kPictureHalfHeight - 70, bottom = -kPictureHalfHeight + 90;
    // A dark band under the figures, so they read on a day sky as on the night.
    GameObject& band = UiElement(world, canvas.transform, "Band", {0.5f, 0.5f}, {0.5f, 0},
                                 {0, -kPictureHalfHeight}, {960, 250});
    auto& bandImage = band.AddComponent<UiImage>();
    bandImage.color = Color{0, 0, 0, 0.55f};
    bandImage.raycastTarget = false;
    shots.beltText =
        &Caption(world, canvas.transform, "Belt", {0, top}, "NO BELT", 90, art::kAccent, TextAlign::Center);
    Caption(world, canvas.transform, "ScoreCaption", {-230, bottom + 100}, "得分", 56, Color::White(),
            TextAlign::Center);
    shots.scoreText = &Caption(world, canvas.transform, "Score", {-230, bottom}, "0", 120, Color::White(),
                               TextAlign::Center);
    Caption(world, canvas.transform, "ComboCaption", {230, bottom + 100}, "最高连击", 56, Color::White(),
            TextAlign::Center);
    shots.coinComboText = &Caption(world, canvas.transform, "Combo", {230, bottom}, "0", 120,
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
    // A thin light frame, so the picture reads as a picture against the scene.
    const Vec2 edges[4][3] = {{{0.5f, 1}, {0, 0}, {324, 4}},
                              {{0.5f, 0}, {0, 0}, {324, 4}},
                              {{0, 0.5f}, {0, 0}, {4, 260}},
                              {{1, 0.5f}, {0, 0}, {4, 260}}};
    for (const auto& edge : edges) {
        GameObject& line =
            UiElement(world, thumbnail.transform, "Frame", edge[0], {0.5f, 0.5f}, edge[1], edge[2]);
        auto& image = line.AddComponent<UiImage>();
        image.color = Color{1, 1, 1, 0.8f};
        image.raycastTarget = false;
    }
    thumbnail.SetActive(false);
}

}  // namespace rt
