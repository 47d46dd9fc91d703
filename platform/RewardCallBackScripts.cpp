#include "platform/RewardCallBackScripts.h"

namespace rt {

std::vector<RewardCallBackScripts::Action>& RewardCallBackScripts::MyRewardCallBack() {
    static std::vector<Action> actions;
    return actions;
}

void RewardCallBackScripts::Add(Action action) {
    if (action) MyRewardCallBack().push_back(std::move(action));
}

void RewardCallBackScripts::Invoke() {
    // Taken out first: an action may ask for the next video.
    std::vector<Action> due = std::move(MyRewardCallBack());
    MyRewardCallBack().clear();
    for (Action& a : due) a();
}

bool RewardCallBackScripts::IsPending() { return !MyRewardCallBack().empty(); }

void RewardCallBackScripts::Clear() { MyRewardCallBack().clear(); }

}  // namespace rt
