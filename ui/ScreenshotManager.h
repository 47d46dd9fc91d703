#pragma once

#include "engine/gfx/DrawList.h"
#include "engine/scene/Component.h"

namespace rt {

class Camera;
class GameObject;
class RawImage;
class Text;

// A picture of the moment a run ends or a belt exam is won, shown as a thumbnail on the
// game-over screen. After a run the score, the best coin combo and the belt are printed on it.
class ScreenshotManager final : public Component {
public:
    // The part of the screen captured: centred, half the screen's width, 5:4.
    struct CaptureRect {
        int x = 0, y = 0, w = 0, h = 0;  // pixels from the bottom-left
    };

    static ScreenshotManager* instance;

    Camera* camera = nullptr;  // the capture camera, disabled between captures
    RawImage* ssThumbnail = nullptr;
    GameObject* screenshotItems = nullptr;  // a capture-only canvas printed over the picture
    TextureId tex = 0;
    Text* scoreText = nullptr;
    Text* coinComboText = nullptr;
    Text* beltText = nullptr;
    int capturesTaken = 0;

    static CaptureRect CaptureRectFor(int screenWidth, int screenHeight);

    void Awake() override { instance = this; }
    // The thumbnail shows on the game-over screen once there is a picture.
    void Update() override;
    void OnDestroy() override;

    void TakeScreenShot(bool beltWon);

private:
    Routine Capture(bool beltWon);
};

}  // namespace rt
