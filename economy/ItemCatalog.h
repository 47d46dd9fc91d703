#pragma once

#include <string>
#include <vector>

#include "engine/util/Vec.h"

namespace rt {

struct HitVector {
    int x = 0;
    int y = 0;
};

struct Weapon;

// A weapon family: reach, grip and the knock-back of each of the four attacks.
struct WeaponCategory {
    std::string id;
    std::string categoryName;
    float reach = 0;
    bool twoHanded = false;
    bool dualWield = false;
    std::vector<HitVector> hitVectors;
    int index = 0;
    int weaponCount = 0;
};

struct Weapon {
    std::string id;
    std::string EnglishName;
    int unlockLevel = 0;
    WeaponCategory* category = nullptr;
    int index = 0;
    int totalIndex = 0;
};

struct Hat {
    std::string id;
    std::string EnglishName;
    int unlockLevel = 0;
    int index = 0;
};

}  // namespace rt
