// The missions panel of MissionManager: its fades, the rows' texts and lines, the skip areas.
#include <algorithm>
#include <cstdint>

#include "core/SceneManager.h"
#include "economy/ItemManager.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/util/TextAppend.h"
#include "story/MissionManager.h"
#include "story/StoryManager.h"
#include "story/TutorialManager.h"
#include "ui/MenuManager.h"

namespace rt {

namespace {

constexpr float kPlateAlpha = 0.55f;

// The panel calls this every frame, so SetActive is reached only on a real change.
void SetActiveIfChanged(GameObject& o, bool active) {
    if (o.ActiveSelf() != active) o.SetActive(active);
}

// Moves a row's opacity towards `target`; a row faded out for good is switched off, so it is
// neither drawn nor measured. False when it is off.
bool FadeTowards(CanvasGroup* group, float target, float step) {
    if (!group) return false;
    float& a = group->alpha;
    // The min and max stop the step at the target instead of letting it swing past. At kFadeSpeed
    // 2 a frame of 0.02 seconds moves the opacity by 0.04, and a full fade takes half a second.
    a = a < target ? std::min(a + step, target) : std::max(a - step, target);
    // A row stays on while it fades out and goes off in the frame its opacity reaches 0. A target
    // above 0 switches it on again.
    const bool on = a > 0 || target > 0;
    SetActiveIfChanged(group->gameObject(), on);
    return on;
}

bool Paused() { return MenuManager::instance && MenuManager::instance->isPaused; }

// A game is running in endless mode.
bool EndlessGame() {
    const SceneManager* scene = SceneManager::instance;
    return scene && scene->gameStarted && scene->isEndless;
}

bool InTutorial() { return TutorialManager::instance && TutorialManager::instance->tutorialIndex <= 3; }

}  // namespace

void MissionManager::SetColors(Color colour, int index) {
    // Index 3 is the title row, so the loop runs one past the missions.
    for (int i = 0; i <= missionCount; ++i) {
        if (index != -1 && i != index) continue;
        const auto at = static_cast<size_t>(i);
        if (missionTexts[at]) missionTexts[at]->color = colour;
        if (missionLines[at]) missionLines[at]->color = colour;
        // The plate takes the opposite tone, so the row reads on any sky.
        if (missionPlates[at])
            missionPlates[at]->color = {1 - colour.r, 1 - colour.g, 1 - colour.b, kPlateAlpha};
    }
}

bool MissionManager::PanelShown() const {
    // The deadline counts in game time, but a pause shows the panel whatever the deadline says.
    return EndlessGame() && (missionFadeTime >= world().clock.time || Paused());
}

void MissionManager::Update() {
    // This is the goal of the fades, not the present opacity. It has to be set before the rows and
    // the title, which read it later in this call.
    missionAlpha = PanelShown() ? 1.f : 0.f;
    const bool paused = Paused();
    const bool shown = SceneManager::instance && SceneManager::instance->gameStarted && !InTutorial();
    for (int i = 0; i < missionCount; ++i) UpdateRow(i, shown, paused);
    UpdateTitle(shown);
    // Unscaled time keeps the fades moving while the game clock is slowed or stopped.
    FadeTowards(skipCanvas, paused && EndlessGame() ? 1.f : 0.f,
                kFadeSpeed * world().clock.unscaledDeltaTime);
}

void MissionManager::UpdateRow(int i, bool shown, bool paused) {
    const auto at = static_cast<size_t>(i);
    Text* text = missionTexts[at];
    GameObject* collider = missionColliders[at];
    // Rows without a mission are switched off here, before missions[at] would read past the end.
    // With an empty set that is all three rows.
    if (i >= static_cast<int>(missions.size())) {
        if (text) SetActiveIfChanged(text->gameObject(), false);
        if (collider) SetActiveIfChanged(*collider, false);
        return;
    }
    const Mission& m = missions[at];
    const bool complete = m.IsComplete();
    if (text) SetActiveIfChanged(text->gameObject(), true);
    if (missionLines[at]) SetActiveIfChanged(missionLines[at]->gameObject(), complete);
    if (collider) SetActiveIfChanged(*collider, !complete && paused && EndlessGame());
    const double now = world().clock.time;
    // A completeTime of 0 means no flash. A mission completed at 12 seconds flashes from 12 up to,
    // but not including, 16, even when the panel itself is hidden.
    const bool flashing = m.completeTime > 0 && now >= m.completeTime && now < m.completeTime + 4;
    const float target = shown ? std::max(missionAlpha, flashing ? 1.f : 0.f) : 0.f;
    // The text is built only while the row is on, so hidden rows cost no string work.
    if (FadeTowards(missionCanvases[at], target, kFadeSpeed * world().clock.unscaledDeltaTime) && text)
        WriteRowText(i);
}

// The description and the progress, "Kill 50 enemies   12/50"; written only when it changes.
void MissionManager::WriteRowText(int i) {
    const auto at = static_cast<size_t>(i);
    const Mission& m = missions[at];
    std::string& line = rowText_[at];
    line.assign(m.text);
    line += "   ";
    // Progress can overshoot or be negative: with a target of 300, a value of 320 shows as 300/300
    // and -1 as 0/300.
    AppendInt(line, std::clamp(m.currentValue, 0, m.targetValue));
    line += '/';
    AppendInt(line, m.targetValue);
    if (missionTexts[at]->text != line) missionTexts[at]->text = line;
}

void MissionManager::UpdateTitle(bool shown) {
    const auto at = static_cast<size_t>(missionCount);
    // Fades even when the title has no Text. Unlike the rows it ignores flashes, so a single
    // completion shows its row without the title.
    const bool on = FadeTowards(missionCanvases[at], shown ? missionAlpha : 0.f,
                                kFadeSpeed * world().clock.unscaledDeltaTime);
    Text* title = missionTexts[at];
    if (!title || !on) return;
    std::string& line = rowText_[at];
    // The set works towards the next belt, so story level 0 shows the name for level 1.
    line.assign(ItemManager::LevelToBeltString(StoryLevel() + 1));
    ToUpperAscii(line);
    line += " 段位任务";
    if (title->text != line) title->text = line;
}

}  // namespace rt
