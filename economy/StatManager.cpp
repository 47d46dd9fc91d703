#include "economy/StatManager.h"

#include <algorithm>
#include <vector>

#include "economy/ItemManager.h"
#include "economy/PlayerPrefsX.h"
#include "economy/StatContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/util/Log.h"

namespace rt {

StatManager* StatManager::instance = nullptr;

void Stat::UpdateStat(int newValue) {
    if (IsHidden()) return;
    // Kept within what the store reads back, so adding to it never overflows.
    value = std::clamp(newValue, 0, kMaxStoredCount);
    if (!statContainer || !statContainer->valueText) return;
    statContainer->valueText->text =
        id == 1 ? ItemManager::LevelToBeltString(value) + " Belt" : std::to_string(value) + suffix;
}

void StatManager::Awake() {
    instance = this;
    static const char* const kTexts[kCount][2] = {
        {"最高分数", "得分"}, {"段位", ""},       {"击败敌人", ""},   {"击败小队长", ""}, {"击败BOSS", ""},
        {"快速击败", "s"},    {"躲避暗影", ""},   {"失败次数", ""},   {"收集硬币", "金币"}, {"最高硬币收集", ""},
        {"花费的硬币", ""},   {"打开礼盒", ""},   {"获得重复项目", ""}};
    for (int i = 0; i < kCount; ++i) stats[static_cast<size_t>(i)] = {i, kTexts[i][0], 0, kTexts[i][1], nullptr};
    const std::vector<int32_t> stored = PlayerPrefsX::GetIntArray(world().Store(), kStoreKey, kCount);
    if (stored.size() != static_cast<size_t>(kCount))
        LogWarning("stats: \"", kStoreKey, "\" holds ", stored.size(), " values, not ", kCount,
                   "; the missing ones read as 0");
    int row = 0;
    for (Stat& stat : stats) {
        if (stat.IsHidden()) continue;
        MakeRow(stat, row++);
        const size_t at = static_cast<size_t>(stat.id);
        const int32_t value = at < stored.size() ? stored[at] : 0;
        if (value < 0 || value > kMaxStoredCount)
            LogWarning("stats: stored value ", value, " of \"", stat.description,
                       "\" is out of range; reading it as ", std::clamp(value, 0, kMaxStoredCount));
        stat.UpdateStat(value);
    }
}

void StatManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void StatManager::MakeRow(Stat& stat, int row) {
    if (statContainerTemplate.empty()) return;
    GameObject* made = world().Instantiate(statContainerTemplate, statContainerParent);
    if (!made) return;
    auto* container = made->GetComponent<StatContainer>();
    if (!container) {
        LogError("stats: row template \"", statContainerTemplate, "\" has no row on it");
        return;
    }
    // Every second row is tinted so the page reads as stripes.
    if (row % 2 == 1 && container->bg) container->bg->color = {1, 1, 1, 15 / 255.f};
    if (auto* rect = made->GetComponent<RectTransform>())
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2{0, -rowSpacing * static_cast<float>(row)});
    container->stat = &stat;
    stat.statContainer = container;
    if (container->descriptionText) container->descriptionText->text = stat.description;
    made->SetActive(true);
}

void StatManager::UpdateStats() {
    std::array<int32_t, kCount> values{};
    for (const Stat& stat : stats) values[static_cast<size_t>(stat.id)] = stat.value;
    PlayerPrefsX::SetIntArray(world().Store(), kStoreKey, values);
}

}  // namespace rt
