#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "ui/MenuManager.h"

namespace rt {

namespace {

// Under the train, right of the missions: the fighters stay in view while paused and counting.
constexpr Vec2 kTitleAt{520, -200};
constexpr Vec2 kContinueAt{520, -370};
constexpr Vec2 kCountdownAt{520, -290};

void BuildPauseButton(SceneParts& p, MenuManager& menus) {
    World& world = p.world;
    GameObject& canvas = UiCanvas(world, p.root, "PauseButton", 2);
    // Top centre, between the score and the coins; a label alone, so the HUD's text draws in
    // one batch with it.
    GameObject& pause =
        UiElement(world, canvas.transform, "Pause", {0.5f, 1}, {0.5f, 1}, {0, -30}, {140, 110});
    Text& label = UiLabel(pause, "II", 64, TextAlign::Center);
    label.raycastTarget = true;
    Button& button = pause.AddComponent<Button>();
    AddTapSound(button);
    button.onClick.AddListener([] {
        if (MenuManager::instance) MenuManager::instance->Pause();
    });
    menus.pauseButtonCanvasGroup = &HiddenGroup(button.gameObject());
    button.gameObject().SetActive(false);
}

void BuildPausePanel(SceneParts& p, MenuManager& menus) {
    World& world = p.world;
    // Under the missions, which show over it with their skip buttons.
    GameObject& canvas = UiCanvas(world, p.root, "PauseMenu", 40);
    GameObject& panel = UiFill(world, canvas.transform, "Panel");
    menus.pauseMenuCanvasGroup = &HiddenGroup(panel);
    panel.AddComponent<UiImage>().color = Color{0, 0, 0, 0.6f};
    GameObject& title =
        UiElement(world, panel.transform, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, kTitleAt, {600, 140});
    UiLabel(title, "暂停", 110, TextAlign::Center, art::kAccent);
    Button& resume = UiButton(world, panel.transform, "Continue", {0.5f, 0.5f}, kContinueAt, {440, 140},
                              "继续", 76, art::kAccent, art::kSilhouette, [] {
                                  if (MenuManager::instance) MenuManager::instance->Unpause();
                              });
    menus.continueButton = &resume.gameObject();
    panel.SetActive(false);

    // The countdown stays after the panel has faded.
    GameObject& countdown =
        UiElement(world, canvas.transform, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, kCountdownAt, {400, 320});
    menus.pauseCountdownText = &UiLabel(countdown, "3", 260, TextAlign::Center, art::kAccent);
    countdown.SetActive(false);
}

}  // namespace

void BuildPauseMenu(SceneParts& p) {
    MenuManager& menus = *p.menuManager;
    BuildPauseButton(p, menus);
    BuildPausePanel(p, menus);
    menus.menuCanvas = p.menuCanvas;
    menus.panels = p.menuPanels;
}

}  // namespace rt
