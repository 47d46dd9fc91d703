#pragma once

#include <functional>
#include <vector>

namespace rt {

// The actions waiting for a rewarded video's reward. A reward that never comes leaves its
// action here, and it runs with the next request's action when a later reward arrives.
class RewardCallBackScripts final {
public:
    using Action = std::function<void()>;

    static void Add(Action action);
    // Runs every pending action in the order they were added, then forgets them.
    static void Invoke();
    static bool IsPending();
    static void Clear();

private:
    static std::vector<Action>& MyRewardCallBack();
};

}  // namespace rt
