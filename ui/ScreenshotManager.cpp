/*
 * Fills the caption texts, waits for the end of the frame, reads an image back, crops its centre
 * and uploads it as the thumbnail's texture. TakeScreenShot sets the captions and starts Capture,
 * which replaces tex; Update decides from tex and the scene's state whether the thumbnail shows.
 * After a run the world is drawn through the capture camera with the caption canvas, while after a
 * won exam the finished screen is read. The texture is owned here: Capture destroys the old one
 * when replacing it and OnDestroy the last.
 */
#include "ui/ScreenshotManager.h"

#include <cstring>

#include "core/EndlessManager.h"
#include "core/SceneManager.h"
#include "economy/ItemManager.h"
#include "economy/MonetizationManager.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/TextAppend.h"
#include "story/StoryManager.h"

namespace rt {

ScreenshotManager* ScreenshotManager::instance = nullptr;

namespace {

std::string UpperCase(std::string text) {
    ToUpperAscii(text);
    return text;
}

void SetText(Text* t, std::string text) {
    if (t) t->text = std::move(text);
}

// The rectangle of `image` (rows top to bottom) given from the bottom-left, as its own image.
bool Crop(const Image& image, const ScreenshotManager::CaptureRect& r, Image& out) {
    // Refusing a rectangle that leaves the image keeps the copies below inside its pixels. A
    // 2560x1000 screen asks for h = 1024 at y = -12, so it ends here.
    if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > image.width || r.y + r.h > image.height)
        return false;
    out.width = r.w;
    out.height = r.h;
    out.rgba.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4);
    // Rows are stored from the top while r.y counts from the bottom: with 1080 rows, y = 100 and h
    // = 200, copying starts at row 780.
    const int top = image.height - (r.y + r.h);
    for (int row = 0; row < r.h; ++row) {
        const uint8_t* from = &image.rgba[(static_cast<size_t>(top + row) * static_cast<size_t>(image.width) +
                                           static_cast<size_t>(r.x)) *
                                          4];
        std::memcpy(&out.rgba[static_cast<size_t>(row) * static_cast<size_t>(r.w) * 4], from,
                    static_cast<size_t>(r.w) * 4);
    }
    return true;
}

}  // namespace

void ScreenshotManager::OnDestroy() {
    // If another instance has taken the pointer since, it must stay.
    if (instance == this) instance = nullptr;
    if (auto* render = world().System<RenderSystem>(); render && tex) render->Backend().DestroyTexture(tex);
    tex = 0;
}

void ScreenshotManager::Update() {
    if (!ssThumbnail) return;
    const SceneManager* scene = SceneManager::instance;
    const bool shown =
        tex != 0 && scene && scene->currentState == SceneManager::State::gameOver && !scene->gameStarted;
    if (ssThumbnail->gameObject().ActiveSelf() != shown) ssThumbnail->gameObject().SetActive(shown);
}

ScreenshotManager::CaptureRect ScreenshotManager::CaptureRectFor(int screenWidth, int screenHeight) {
    // On a 1920x1080 screen this gives w = 960, h = 768, x = 480 and y = 156.
    CaptureRect r;
    r.w = screenWidth * 4 / 8;
    r.h = static_cast<int>(static_cast<float>(r.w) * 4 / 5);
    r.x = static_cast<int>(static_cast<float>(screenWidth - r.w) * 0.5f);
    r.y = static_cast<int>(static_cast<float>(screenHeight - r.w * 4 / 5) * 0.5f);
    return r;
}

void ScreenshotManager::TakeScreenShot(bool beltWon) {
    if (beltWon) {
        // Blanked so that an earlier run's figures do not linger in the texts.
        SetText(beltText, "");
        SetText(scoreText, "");
        SetText(coinComboText, "");
    } else {
        const int level = StoryManager::instance ? StoryManager::instance->level : 0;
        SetText(beltText,
                level == 0 ? "NO BELT" : UpperCase(ItemManager::LevelToBeltString(level)) + " BELT");
        SetText(scoreText, std::to_string(EndlessManager::instance ? EndlessManager::instance->point : 0));
        SetText(coinComboText,
                std::to_string(MonetizationManager::instance ? MonetizationManager::instance->highestCoinCombo
                                                             : 0));
        if (screenshotItems) screenshotItems->SetActive(true);
    }
    StartRoutine(Capture(beltWon));
}

Routine ScreenshotManager::Capture(bool beltWon) {
    // The frame has to be drawn before ReadPixels can return it with the award panel.
    co_await EndOfFrame{};
    auto* render = world().System<RenderSystem>();
    const Camera* main = render ? render->mainCamera : nullptr;
    if (render && main && camera) {
        // Copied at every capture, because the main camera may have moved or zoomed since the last
        // one.
        camera->transform().SetPosition(main->transform().Position());
        camera->transform().SetEulerAngles(main->transform().EulerAngles());
        camera->fieldOfView = main->fieldOfView;
        camera->SetEnabled(true);
        Image screen, picture;
        Canvas* items = screenshotItems && screenshotItems->ActiveSelf()
                            ? screenshotItems->GetComponent<Canvas>()
                            : nullptr;
        // After a won exam the screen itself is read, award panel and all.
        bool ok =
            beltWon ? render->Backend().ReadPixels(screen) : render->CaptureWorld(*camera, screen, items);
        const Vec2 size = render->ScreenSize();
        if (ok && Crop(screen, CaptureRectFor(static_cast<int>(size.x), static_cast<int>(size.y)), picture)) {
            RenderBackend& backend = render->Backend();
            // The old texture goes only once a new picture is cropped, so a failed capture leaves
            // tex and the thumbnail as they were.
            if (tex) backend.DestroyTexture(tex);
            tex = backend.CreateTexture(picture.width, picture.height, picture.rgba.data());
            if (ssThumbnail) ssThumbnail->texture = tex;
            ++capturesTaken;
        } else {
            LogWarning("screenshot: the capture could not be read; the thumbnail keeps the last one");
        }
        camera->SetEnabled(false);
    }
    // Outside the test above, so the captions are hidden even when there was no camera to capture
    // with.
    if (screenshotItems) screenshotItems->SetActive(false);
}

}  // namespace rt
