#include "economy/RankContainer.h"

#include <algorithm>
#include <string>

#include "economy/ItemManager.h"
#include "economy/LeaderboardsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace rt {

void RankContainer::Initialize(const board::PlayerData& data, int rowIndex) {
    playerData = data;
    index = rowIndex;
    if (editTitle) editTitle->SetActive(false);
    const bool own = data.id == world().deviceId;
    if (image)
        image->color = own ? Color{1, 208 / 255.f, 92 / 255.f, 0.5f}
                           : Color{1, 1, 1, data.ranking % 2 == 1 ? 0.f : 15 / 255.f};
    if (score) score->text = std::to_string(data.score);
    if (coinCombo) coinCombo->text = std::to_string(data.coinCombo);
    if (rank) rank->text = std::to_string(data.ranking) + kRankSuffix;
    // A player who never registered a name is shown as the holder record names him.
    std::string shownName = data.name.empty() ? std::string(board::kUnnamedHolder) : data.name;
    const int level = data.beltLevel;
    if (level > 15) {
        if (shadowBelt) shadowBelt->text = "(" + std::to_string(level) + ")";
        const auto* boards = LeaderboardsManager::instance;
        if (boards && !boards->zorvaneData.empty() && data.id == boards->zorvaneData[0]) {
            shownName += kTitleSuffix;
            // The holder picks what the title fights meet him with from his own row.
            if (editTitle && own) editTitle->SetActive(true);
        }
    } else if (shadowBelt) {
        shadowBelt->text.clear();
    }
    if (name) name->text = shownName;
    if (belt) {
        if (level <= 0) {
            belt->color = Color{1, 1, 1, 0};
        } else {
            const auto& colors =
                ItemManager::instance ? ItemManager::instance->beltColors : ItemManager::DefaultBeltColors();
            belt->color = colors[static_cast<size_t>(std::min(level - 1, 15))];
        }
    }
    if (altBelt) altBelt->gameObject().SetActive(level > 0 && level % 2 == 1 && level != 1 && level <= 15);
}

}  // namespace rt
