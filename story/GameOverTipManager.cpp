#include "story/GameOverTipManager.h"

#include "engine/scene/World.h"

namespace rt {

GameOverTipManager* GameOverTipManager::instance = nullptr;

void GameOverTipManager::Start() {
    lastTipIndex = world().Store().GetInt("lastTipIndex", 0);
    tips = {"完成所有任务可解锁下一段位考试",
            "可使用金币重新参加失败的段位考试",
            "移动时若未击中敌人或金币，将短暂眩晕",
            "收集金币仅在不撞击敌人的情况下会停止移动",
            "在金币消失前连续收集可累积连击数",
            "获取金币或连击不会影响最终得分",
            "通过段位考试后，考官的装备将可购买和掉落",
            "可在暂停菜单花费金币跳过任务",
            "可在设置中关闭受击效果和天气特效以提高性能"};
}

const std::string& GameOverTipManager::GetNextTip() {
    // A stored index out of range (an older or garbled save) starts the round again.
    lastTipIndex += 1;
    if (lastTipIndex > kTipCount || lastTipIndex < 1) lastTipIndex = 1;
    return tips[static_cast<size_t>(lastTipIndex - 1)];
}

void GameOverTipManager::Save() { world().Store().SetInt("lastTipIndex", lastTipIndex); }

}  // namespace rt
