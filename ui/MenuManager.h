#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace rt {

class CanvasGroup;
class GameObject;
class MenuItemPanel;
class Text;
struct Blur;

// The main menu with its tabs over the blurred scene, the pause button, the pause menu and the
// 3-2-1 countdown on real time when play resumes. A run pauses by itself when the window loses
// focus; Esc pauses a run and otherwise closes what is open.
class MenuManager final : public Component {
public:
    static constexpr float kFadeSpeed = 2;
    static constexpr float kBlurMax = 10;
    static constexpr float kBlurSpeed = 20;  // blur size per real second
    static constexpr int kCountdownSeconds = 3;
    static MenuManager* instance;

    bool isOpen = false;
    bool isPaused = false;
    bool isCounting = false;
    CanvasGroup* menuCanvas = nullptr;
    Blur* blur = nullptr;  // the render system's; found at wake when not set
    int currentPanelIndex = 0;
    std::vector<MenuItemPanel*> panels;
    Text* pauseCountdownText = nullptr;
    GameObject* continueButton = nullptr;
    CanvasGroup* pauseMenuCanvasGroup = nullptr;
    CanvasGroup* pauseButtonCanvasGroup = nullptr;
    float pauseEndTime = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Open();
    void Close() { isOpen = false; }
    void ChangePanel(int panelId);
    void Pause();
    void Unpause();
    // A run in which the pause button shows: endless past the tutorial's lessons, or an exam
    // past its opening.
    bool PauseAllowed() const;
    // What Esc (and Android's back key) does: pauses a run or resumes it; otherwise closes the
    // menu, an award or the item menu.
    void OnBackPressed();

private:
    void UpdateBlur();
    void UpdateCountdown();
    void ReadWindowEvents();
    MenuItemPanel* Panel(int index) const;
};

}  // namespace rt
