#include <string>

#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "story/MissionManager.h"

namespace rt {

namespace {

// In the band under the train, clear of the fighters; the title row on top.
constexpr float kHintY = 100;
constexpr float kRowHeight = 58;
constexpr float kPadding = 18;
constexpr float kFontSize = 34;

// A row's plate spans its text, so the plate and the strike-through line fit every mission.
class FitPlateToText final : public Component {
public:
    Text* text = nullptr;
    RectTransform* line = nullptr;

    void LateUpdate() override {
        // Measured again only when the text changed.
        if (!text || text->text == fitted_) return;
        fitted_ = text->text;
        const float width = text->PreferredWidth();
        if (auto* plate = gameObject().GetComponent<RectTransform>())
            plate->sizeDelta.x = width + 2 * kPadding;
        if (line) line->sizeDelta.x = width;
    }

private:
    std::string fitted_;
};

void BuildRow(World& world, Transform& panel, MissionManager& missions, int i) {
    const auto at = static_cast<size_t>(i);
    const bool title = i == MissionManager::missionCount;
    // The title row on top, the missions under it, the skip hint at the bottom.
    const int fromBottom = title ? MissionManager::missionCount : MissionManager::missionCount - 1 - i;
    const float y = kHintY + 10 + kRowHeight * static_cast<float>(fromBottom + 1);
    GameObject& row =
        UiElement(world, panel, title ? "Title" : "Mission", {0, 0}, {0, 1}, {40, y}, {600, kRowHeight - 6});
    missions.missionCanvases[at] = &row.AddComponent<CanvasGroup>();
    missions.missionCanvases[at]->alpha = 0;
    auto& plate = row.AddComponent<UiImage>();
    plate.raycastTarget = false;
    missions.missionPlates[at] = &plate;

    GameObject& label =
        UiElement(world, row.transform, "Text", {0, 0.5f}, {0, 0.5f}, {kPadding, 0}, {600, kRowHeight});
    Text& text = UiLabel(label, "", title ? kFontSize + 4 : kFontSize, TextAlign::Left);
    missions.missionTexts[at] = &text;
    GameObject& line = UiElement(world, row.transform, "Line", {0, 0.5f}, {0, 0.5f}, {kPadding, 0}, {600, 4});
    auto& lineImage = line.AddComponent<UiImage>();
    lineImage.raycastTarget = false;
    missions.missionLines[at] = &lineImage;
    line.SetActive(false);
    auto& fit = row.AddComponent<FitPlateToText>();
    fit.text = &text;
    fit.line = line.GetComponent<RectTransform>();
    if (title) return;

    // Right of the row, only while paused: completes the mission for coins.
    Button& skip = UiButton(world, row.transform, "Skip", {1, 0.5f}, {110, 0}, {200, kRowHeight - 8},
                            "跳过 200", 30, art::kAccent, art::kSilhouette, [i] {
                                if (MissionManager::instance) MissionManager::instance->BuyMission(i);
                            });
    missions.missionColliders[at] = &skip.gameObject();
    skip.gameObject().SetActive(false);
}

}  // namespace

void BuildMissionPanel(SceneParts& p) {
    World& world = p.world;
    MissionManager& missions = *p.missions;
    // Above the pause menu, which shows the missions with their skip buttons.
    GameObject& canvas = UiCanvas(world, p.root, "Missions", 45);
    for (int i = 0; i <= MissionManager::missionCount; ++i) BuildRow(world, canvas.transform, missions, i);
    GameObject& hint =
        UiElement(world, canvas.transform, "SkipHint", {0, 0}, {0, 1}, {40, kHintY}, {1000, 50});
    UiLabel(hint, "暂停时可花 200 金币跳过任务（武器任务除外）", 30, TextAlign::Left,
            Color{0.85f, 0.87f, 0.9f, 1});
    missions.skipCanvas = &hint.AddComponent<CanvasGroup>();
    missions.skipCanvas->alpha = 0;
    missions.SetColors(Color::Black(), -1);
}

}  // namespace rt
