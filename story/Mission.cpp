/*
 * Builds missions from a kind number and a story level, and decides which kinds a level may offer.
 * Create takes the goal from Target and the wording from the matching kKinds row. A draw goes from
 * GroupPool to KindsOfGroup, and Drawable checks a given kind against the same two lists, so a
 * change to either also changes which saved sets are accepted. Nothing here keeps state between
 * calls.
 */
#include "story/Mission.h"

#include <algorithm>

namespace rt {

namespace {

struct Kind {
    int type;
    // Copied into resetAtGameOver, so it decides whether unfinished progress survives a game over.
    bool perGame;
    const char* before;  // the text is before + target + after
    const char* after;
};

constexpr Kind kKinds[] = {
    {0, false, "Collect ", " coins"},
    {1, false, "Kill ", " enemies"},
    {2, true, "Reach ", " coin combo"},
    {3, true, "Collect ", " coins in one game"},
    {4, true, "Reach ", " score"},
    {5, true, "Reach ", " score without collecting any coins"},
    {9, false, "Kill ", " enemies with an axe"},
    {10, false, "Kill ", " enemies with a one-handed sword"},
    {11, false, "Kill ", " enemies with a dagger"},
    {12, false, "Kill ", " enemies with a two-handed sword"},
    {13, false, "Kill ", " enemies with a fist weapon"},
    {14, false, "Kill ", " enemies with a spear"},
    {15, false, "Kill ", " enemies during rain or snow"},
    {16, false, "Kill ", " enemies during rain or snow"},
    {17, true, "Kill ", " Red enemies in one game"},
    {18, true, "Kill ", " Green enemies in one game"},
    {19, true, "Kill ", " enemies in one game"},
    {20, false, "Die ", " times"},
};

const Kind* FindKind(int type) {
    for (const Kind& k : kKinds)
        if (k.type == type) return &k;
    return nullptr;
}

// The fractional targets are worked out in 32-bit floats and truncated towards zero.
int Trunc(float value) { return static_cast<int>(value); }

int Target(int type, int level) {
    // Targets stop growing at level 15: kind 0 then asks for 20 * 15 + 15 = 315 coins.
    const int l = std::min(level, 15);
    const float f = static_cast<float>(l);
    switch (type) {
        case 0:
            return 20 * l + 15;
        case 1:
            return 50 * l + 50;
        case 2:
            return 3 * l + 5;
        case 3:
            return 3 * l + 10;
        case 4:
            return 1800 * l + 3000;
        case 5:
            return 1200 * l + 2000;
        case 15:
        case 16:
            // At level 2 this is 11.428 + 14.286 = 25.714, cut to 25.
            return Trunc(f * 5.714f + 14.286f);
        case 17:
        case 18:
            return 3 * l + 3;
        case 19:
            return 20 * l + 25;
        case 20:
            return Trunc(f * 1.8f + 3);
        default:
            return Trunc(f * 36.67f + 50);  // the weapon kinds 9 to 14
    }
}

}  // namespace

Mission Mission::Create(int type, int level) {
    Mission m;
    m.type = type;
    m.targetValue = Target(type, level);
    const Kind* kind = FindKind(type);
    // A kind without a row still gets a target from the default case, but its text stays empty and
    // resetAtGameOver stays false.
    if (kind) {
        m.resetAtGameOver = kind->perGame;
        m.text = kind->before + std::to_string(m.targetValue) + kind->after;
    }
    return m;
}

// Groups are numbered apart from kinds: group 10 holds the weather kinds 15 and 16, while kind 10
// is a weapon kind in group 9.
int Mission::GroupOf(int type) {
    if (type == 0 || type == 1 || type == 4 || type == 5) return type;
    if (type == 2 || type == 3) return 2;
    if (type >= 9 && type <= 14) return 9;
    if (type == 15 || type == 16) return 10;
    if (type >= 17 && type <= 19) return 11;
    if (type == 20) return 12;
    return -1;
}

std::vector<int> Mission::GroupPool(int level) {
    std::vector<int> pool{0, 1, 4, 5, 11, 12};
    if (level > 0) {
        pool.push_back(9);
        pool.push_back(10);
    }
    if (level > 1) pool.push_back(2);
    return pool;
}

std::vector<int> Mission::KindsOfGroup(int group, int level) {
    switch (group) {
        case 2:
            return level >= 4 ? std::vector<int>{3, 2} : std::vector<int>{3};
        case 9: {
            // The weapon families come in one by one with the belts.
            std::vector<int> kinds;
            const int order[] = {10, 11, 12, 13, 14, 9};
            // Level 1 gives only kind 10, level 2 gives 10 and 11, level 6 gives all six. Level 0
            // gives an empty list, but GroupPool holds group 9 back until level 1.
            for (int i = 0; i < 6; ++i)
                if (level >= i + 1) kinds.push_back(order[i]);
            return kinds;
        }
        case 10:
            return {15, 16};
        case 11:
            return {17, 18, 19};
        case 12:
            return {20};
        default:
            return {group};
    }
}

bool Mission::Drawable(int type, int level) {
    const int group = GroupOf(type);
    const std::vector<int> pool = GroupPool(level);
    // Group -1 is in no pool, so an unknown kind stops here and never reaches the default case of
    // KindsOfGroup.
    if (std::find(pool.begin(), pool.end(), group) == pool.end()) return false;
    const std::vector<int> kinds = KindsOfGroup(group, level);
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

}  // namespace rt
