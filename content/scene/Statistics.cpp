#include "content/scene/SceneParts.h"
#include "economy/StatContainer.h"
#include "economy/StatManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace rt {

namespace {

constexpr const char* kRowTemplate = "Prefabs/StatContainer";
constexpr float kRowWidth = 1100;
constexpr float kRowHeight = 64;

RectTransform& Rect(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

Text& RowText(World& world, Transform& row, const char* name, TextAlign align, Vec2 pivot, float x) {
    GameObject& o = world.CreateObject(name, &row);
    Rect(o, {pivot.x, 0.5f}, {pivot.x, 0.5f}, pivot, {x, 0}, {kRowWidth / 2 - 40, kRowHeight});
    auto& t = o.AddComponent<Text>();
    t.fontSize = 34;
    t.alignment = align;
    t.verticalAlignment = TextVerticalAlign::Middle;
    t.raycastTarget = false;
    return t;
}

// One row: a faint background the page tints on every second row, the figure's name at the
// left, its value at the right. Made inactive; the statistics switch it on.
GameObject& MakeRow(World& world, Transform* parent) {
    GameObject& row = world.CreateObject("StatContainer", parent);
    row.SetActive(false);
    Rect(row, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -140}, {kRowWidth, kRowHeight});
    auto& container = row.AddComponent<StatContainer>();
    auto& bg = row.AddComponent<UiImage>();
    bg.color = Color{1, 1, 1, 0};
    bg.raycastTarget = false;
    container.bg = &bg;
    container.descriptionText = &RowText(world, row.transform, "Description", TextAlign::Left, {0, 0.5f}, 24);
    container.valueText = &RowText(world, row.transform, "Value", TextAlign::Right, {1, 0.5f}, -24);
    return row;
}

}  // namespace

void BuildStatistics(SceneParts& p) {
    World& world = p.world;
    // The rows fill the statistics tab of the main menu, under its tab row.
    GameObject& rows = world.CreateObject("Rows", p.statisticsTab);
    rows.AddComponent<RectTransform>().Stretch();

    world.RegisterTemplate(kRowTemplate, [](World& w, Transform* parent) -> GameObject& { return MakeRow(w, parent); });
    p.stats->statContainerTemplate = kRowTemplate;
    p.stats->statContainerParent = &rows.transform;
    p.stats->rowSpacing = kRowHeight;
}

}  // namespace rt
