#pragma once

#include "engine/scene/Component.h"
#include "server/protocol/BoardRecords.h"

namespace rt {

class GameObject;
class Text;
class UiImage;

// One row of the ranking screen: rank, name (with the title), belt and the player's values.
class RankContainer final : public Component {
public:
    static constexpr const char* kTitleSuffix = " the Zorvane";
    static constexpr const char* kRankSuffix = ".   ";

    int index = 0;  // position in the page
    Text* name = nullptr;
    Text* rank = nullptr;
    Text* score = nullptr;
    Text* coinCombo = nullptr;
    Text* shadowBelt = nullptr;  // the title record's level in brackets
    UiImage* belt = nullptr;
    UiImage* altBelt = nullptr;  // the black stripe
    UiImage* image = nullptr;    // the row's background
    GameObject* editTitle = nullptr;
    board::PlayerData playerData;

    void Initialize(const board::PlayerData& data, int rowIndex);
};

}  // namespace rt
