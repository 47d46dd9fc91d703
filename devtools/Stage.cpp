/*
 * Moves step_ forward through timed stages, with at_ holding the time the waiting step began. A
 * tab name ends at step 1 with the menu open on that tab; another name starts a run, which "pause"
 * then pauses and "countdown" pauses and resumes a second later.
 */
#include "devtools/Stage.h"

#include <array>

#include "core/SceneManager.h"
#include "engine/scene/World.h"
#include "ui/MenuManager.h"

namespace rt {

namespace {
// The position in this list is the panel number given to ChangePanel, so the order matters.
constexpr std::array<const char*, 3> kTabs = {"settings", "statistics", "equipment"};
constexpr double kMenuArrives = 1.5;  // real seconds after start: the menu has come in
constexpr double kIntoTheRun = 4;     // real seconds into a run before it is paused

int TabIndex(const std::string& name) {
    for (size_t i = 0; i < kTabs.size(); ++i)
        if (name == kTabs[i]) return static_cast<int>(i);
    return -1;
}
}  // namespace

bool Stage::Known(const std::string& name) {
    return TabIndex(name) >= 0 || name == "pause" || name == "countdown" || name == "run";
}

void Stage::Update() {
    MenuManager* menus = MenuManager::instance;
    SceneManager* scene = SceneManager::instance;
    // No step is used up while a manager is absent; the stage simply begins later.
    if (!menus || !scene) return;
    const double now = world().clock.unscaledTime;
    if (step_ == 0 && now >= kMenuArrives) {
        step_ = 1;
        at_ = now;
        if (int tab = TabIndex(name); tab >= 0) {
            menus->Open();
            menus->ChangePanel(tab);
        } else {
            scene->StartGame();
        }
    } else if (step_ == 1 && now >= at_ + kIntoTheRun && (name == "pause" || name == "countdown")) {
        step_ = 2;
        at_ = now;
        menus->Pause();
    } else if (step_ == 2 && now >= at_ + 1 && name == "countdown") {
        step_ = 3;
        menus->Unpause();
    }
}

}  // namespace rt
