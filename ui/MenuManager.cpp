/*
 * Holds the menu and pause state and turns it into fades, blur and the countdown. Most actions,
 * such as Open, Close and ChangePanel, just set flags, and Update brings the canvases towards them
 * frame by frame. Pause stops the game clock; Unpause only starts the countdown, and
 * UpdateCountdown sets the clock running again. Fades, blur and countdown therefore use unscaled
 * time.
 */
#include "ui/MenuManager.h"

#include <cmath>

#include "core/SceneManager.h"
#include "economy/ItemManager.h"
#include "economy/LeaderboardsManager.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/ADManager.h"
#include "platform/ParloqManager.h"
#include "story/MissionManager.h"
#include "story/StoryManager.h"
#include "story/TutorialManager.h"
#include "ui/Helpers.h"
#include "ui/MenuItemPanel.h"

namespace rt {

MenuManager* MenuManager::instance = nullptr;

namespace {
constexpr Color kPausedMissionColour{1, 1, 1, 1};
constexpr Color kPlayingMissionColour{0, 0, 0, 1};
constexpr double kMissionsAfterPause = 3;

void SetShown(Text* text, bool shown) {
    if (text && text->gameObject().ActiveSelf() != shown) text->gameObject().SetActive(shown);
}
}  // namespace

void MenuManager::Awake() {
    instance = this;
    if (!blur)
        if (auto* render = world().System<RenderSystem>()) blur = &render->blur;
}

void MenuManager::OnDestroy() {
    // Clears the pointer only if it is still this one, so a newer manager keeps its place.
    if (instance == this) instance = nullptr;
}

// Returns null for an index outside the tabs, which callers check before use.
MenuItemPanel* MenuManager::Panel(int index) const {
    if (index < 0 || index >= static_cast<int>(panels.size())) return nullptr;
    return panels[static_cast<size_t>(index)];
}

void MenuManager::Start() {
    currentPanelIndex = 0;
    if (MenuItemPanel* first = Panel(0)) first->isOpen = true;
}

// [Menu]

void MenuManager::Open() {
    ADManager::Get(world()).ShowYS();
    isOpen = true;
    ParloqManager::Hide();
}

void MenuManager::ChangePanel(int panelId) {
    if (!Panel(panelId)) return;
    // The old tab closes before the new one opens, so choosing the current tab again leaves it
    // open.
    if (MenuItemPanel* current = Panel(currentPanelIndex)) current->isOpen = false;
    currentPanelIndex = panelId;
    Panel(panelId)->isOpen = true;
}

// [Pause]

bool MenuManager::PauseAllowed() const {
    const SceneManager* scene = SceneManager::instance;
    if (!scene || !scene->gameStarted) return false;
    // The lessons stop the game themselves and read every tap, the continue button's too.
    if (TutorialManager::instance && TutorialManager::instance->tutorialIndex <= 3) return false;
    // An endless run needs no StoryManager; otherwise a missing one means no pause.
    return scene->isEndless || (StoryManager::instance && StoryManager::instance->introCompleted);
}

void MenuManager::Pause() {
    ADManager::Get(world()).ShowPause();
    isPaused = true;
    // Ends a countdown still under way, which would otherwise set timeScale back to 1 during the
    // pause.
    isCounting = false;
    if (continueButton) continueButton->SetActive(true);
    SetShown(pauseCountdownText, false);
    if (MissionManager* missions = MissionManager::instance) {
        missions->missionFadeTime = 0;
        missions->SetColors(kPausedMissionColour, -1);
    }
    world().clock.timeScale = 0;
}

// The game stays frozen here: timeScale is still 0 until the countdown runs out.
void MenuManager::Unpause() {
    isPaused = false;
    isCounting = true;
    if (MissionManager* missions = MissionManager::instance) {
        // Game time stands still during the countdown, so these three seconds are counted in play
        // after it.
        missions->missionFadeTime = world().clock.time + kMissionsAfterPause;
        missions->SetColors(kPlayingMissionColour, -1);
    }
    // Marks the start of the countdown, on the unscaled clock.
    pauseEndTime = static_cast<float>(world().clock.unscaledTime);
    if (continueButton) continueButton->SetActive(false);
    SetShown(pauseCountdownText, true);
}

// Only the first matching case acts, so one press closes one thing. During the countdown isPaused
// is already false, so a press pauses again.
void MenuManager::OnBackPressed() {
    ItemManager* items = ItemManager::instance;
    if (isPaused) {
        Unpause();
    } else if (PauseAllowed()) {
        Pause();
    } else if (isOpen) {
        Close();
    } else if (items && items->gotItemOpen) {
        items->CloseGotItem();
    } else if (items && items->itemMenuOpen) {
        items->CloseItemMenu();
    }
}

// [Per frame]

void MenuManager::Update() {
    // Read first, so a pause begun in this frame already shows in the fades below.
    ReadWindowEvents();
    if (menuCanvas) Helpers::UpdateCanvasVisibilty(*menuCanvas, kFadeSpeed, isOpen, true);
    if (pauseButtonCanvasGroup)
        Helpers::UpdateCanvasVisibilty(*pauseButtonCanvasGroup, kFadeSpeed, PauseAllowed(), false);
    if (pauseMenuCanvasGroup)
        Helpers::UpdateCanvasVisibilty(*pauseMenuCanvasGroup, kFadeSpeed, isPaused, true);
    // With the menu closed its tabs are left as they are and vanish with the menu's own canvas.
    if (isOpen)
        for (MenuItemPanel* panel : panels) {
            if (panel->canvasGroup)
                Helpers::UpdateCanvasVisibilty(*panel->canvasGroup, kFadeSpeed, panel->isOpen, true);
            panel->SetColor();
        }
    UpdateBlur();
    if (!isPaused && isCounting) UpdateCountdown();
}

void MenuManager::ReadWindowEvents() {
    const auto* input = world().System<InputSystem>();
    if (!input) return;
    // The isPaused check keeps a paused run from going through Pause, and its ad call, again.
    if ((input->FocusLost() || input->WentToBackground()) && !isPaused && PauseAllowed()) Pause();
    if (input->PauseRequested()) OnBackPressed();
}

void MenuManager::UpdateBlur() {
    if (!blur) return;
    const float step = world().clock.unscaledDeltaTime * kBlurSpeed;
    if (isOpen) {
        if (!blur->enabled) {
            // Starts from no blur. At 20 per second it reaches 10 in half a second, as long as the
            // menu's fade at speed 2.
            blur->blurSize = 0;
            blur->enabled = true;
        } else if (blur->blurSize < kBlurMax) {
            blur->blurSize += step;
        }
        if (blur->blurSize > kBlurMax) blur->blurSize = kBlurMax;
        return;
    }
    const bool leaderboardOpen = LeaderboardsManager::instance && LeaderboardsManager::instance->isOpen;
    // While the leaderboard is open the blur stays at its present size; it fades only once that
    // closes too.
    if (leaderboardOpen || !blur->enabled) return;
    if (blur->blurSize > 0) blur->blurSize -= step;
    if (blur->blurSize <= 0) {
        blur->blurSize = 0;
        blur->enabled = false;
    }
}

void MenuManager::UpdateCountdown() {
    // Whole seconds passed are taken from 3: after 0.4 s it shows 3, after 1.2 s 2, after 2.9 s 1,
    // and at 3 s the game resumes.
    const int n = kCountdownSeconds - static_cast<int>(std::trunc(world().clock.unscaledTime - pauseEndTime));
    if (n <= 0) {
        isCounting = false;
        world().clock.timeScale = 1;
        SetShown(pauseCountdownText, false);
        return;
    }
    if (!pauseCountdownText) return;
    // Holds one digit, so kCountdownSeconds must not exceed 9.
    const char digit[2] = {static_cast<char>('0' + n), 0};
    if (pauseCountdownText->text != digit) pauseCountdownText->text = digit;
}

}  // namespace rt
