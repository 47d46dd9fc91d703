#pragma once

#include <string>
#include <vector>

namespace rt {

// One belt mission: a kind, its target at the story level it was made for, and the progress.
struct Mission {
    int type = 0;
    int targetValue = 0;
    int currentValue = 0;
    bool resetAtGameOver = false;  // an "in one game" mission loses its progress at a game over
    std::string text;
    double completeTime = 0;  // game seconds since the app started; 0 until completed

    bool IsComplete() const { return currentValue >= targetValue; }

    // A fresh mission of `type` at story level `level` (capped at 15 for the target).
    static Mission Create(int type, int level);
    // The draw group a kind belongs to, -1 for a kind that is never drawn.
    static int GroupOf(int type);
    // The draw groups in the pool at story level `level`, in pool order.
    static std::vector<int> GroupPool(int level);
    // The kinds `group` can become at story level `level`, one of which is drawn at random.
    static std::vector<int> KindsOfGroup(int group, int level);
    // A kind a draw at `level` could have given.
    static bool Drawable(int type, int level);
};

}  // namespace rt
