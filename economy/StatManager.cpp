#include "economy/StatManager.h"

namespace rt {

StatManager* StatManager::instance = nullptr;

void StatManager::Awake() {
    instance = this;
    static const char* const kDescriptions[kCount][2] = {
        {"最高分数", "得分"}, {"段位", ""},       {"击败敌人", ""},   {"击败小队长", ""}, {"击败BOSS", ""},
        {"快速击败", "s"},    {"躲避暗影", ""},   {"失败次数", ""},   {"收集硬币", "金币"}, {"最高硬币收集", ""},
        {"花费的硬币", ""},   {"打开礼盒", ""},   {"获得重复项目", ""}};
    for (int i = 0; i < kCount; ++i) stats[static_cast<size_t>(i)] = {i, kDescriptions[i][0], 0, kDescriptions[i][1]};
}

void StatManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace rt
