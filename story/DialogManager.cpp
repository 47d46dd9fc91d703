/*
 * Speeds up the typing on a tap and keeps the bubble tied to its speaker and inside the screen.
 * LateUpdate lets TextBox do its work first, then switches the follower on or off, and corrects
 * the position last.
 */
#include "story/DialogManager.h"

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/RelativeText.h"

namespace rt {

DialogManager* DialogManager::instance = nullptr;

void DialogManager::BeforeTyping() {
    auto* input = world().System<InputSystem>();
    if (input && input->PointerDown()) delay = kFastTypingDelay;
}

void DialogManager::LateUpdate() {
    TextBox::LateUpdate();
    // Without a speaker the follower would remove the bubble with its missing target.
    if (relativeText) {
        const bool speaker = static_cast<bool>(relativeText->target);
        if (relativeText->IsEnabled() != speaker) relativeText->SetEnabled(speaker);
    }
    KeepOnScreen();
}

void DialogManager::KeepOnScreen() {
    auto* render = world().System<RenderSystem>();
    auto* root = gameObject().GetComponent<RectTransform>();
    if (!container || !root || !render || !render->mainCamera) return;
    const float width = static_cast<float>(render->mainCamera->pixelWidth());
    const UiLayout box = container->Layout();
    const Vec2 a = box.toScreen.Apply(box.rect.min), b = box.toScreen.Apply(box.rect.Max());
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float margin = width * 0.02f;
    // On a screen 1000 wide the margin is 20, so a right end at 1010 shifts the bubble by -30. The
    // left test runs second and wins, so a bubble too wide for the screen keeps its left end
    // visible.
    float shift = 0;
    if (right > width - margin) shift = width - margin - right;
    if (left + shift < margin) shift = margin - left;
    if (shift != 0) root->SetScreenPosition(root->ScreenPosition() + Vec2{shift, 0});
}

}  // namespace rt
