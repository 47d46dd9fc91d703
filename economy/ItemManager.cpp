#include "economy/ItemManager.h"

namespace rt {

ItemManager* ItemManager::instance = nullptr;

void ItemManager::Awake() {
    instance = this;
    // The bare fists and no hat: what every fighter wears before the catalogue equips more.
    fist_ = std::make_unique<WeaponCategory>();
    fist_->id = "Fist";
    fist_->categoryName = "Fist";
    fist_->reach = 0.9f;
    fist_->hitVectors = {{6, 8}, {9, 6}, {4, 12}, {12, 5}};
    fist_->weaponCount = 1;
    fist0_ = std::make_unique<Weapon>();
    fist0_->id = "fist0";
    fist0_->EnglishName = "Bare fists";
    fist0_->category = fist_.get();
    hat0_ = std::make_unique<Hat>();
    hat0_->id = "hat0";
    currentWeapon = fist0_.get();
    currentHat = hat0_.get();
}

void ItemManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string ItemManager::GetIdleString() const { return currentWeapon->category->id + "Idle"; }

std::string ItemManager::GetAttackString(int comboIndex) const {
    return currentWeapon->category->id + "Attack" + std::to_string(comboIndex);
}

Vec2 ItemManager::GetImpactVector(int comboNo) const {
    const auto& v = currentWeapon->category->hitVectors;
    if (comboNo < 0 || comboNo >= static_cast<int>(v.size())) return {};
    return {static_cast<float>(v[static_cast<size_t>(comboNo)].x),
            static_cast<float>(v[static_cast<size_t>(comboNo)].y)};
}

void ItemManager::ToggleTrails(bool) {}
void ItemManager::DropItems(Vec2) {}
void ItemManager::RecoverItems() {}
void ItemManager::UpdateBelt() {}

std::string ItemManager::LevelToBeltString(int level) {
    static const char* const kNames[] = {"无",  "白色", "黄色", "黄黑", "绿色", "绿黑", "紫色", "紫黑", "橙色",
                                         "橙黑", "蓝色", "蓝黑", "棕色", "棕黑", "红色", "红黑", "黑色"};
    if (level < 0 || level > 16) return "暗影色";
    return kNames[level];
}

std::array<Color, 16> ItemManager::DefaultBeltColors() {
    const Color white = Color::Hex(0xF2F2F2), yellow = Color::Hex(0xF5D130), green = Color::Hex(0x3DAA4A),
                purple = Color::Hex(0x7D3FB5), orange = Color::Hex(0xF08A24), blue = Color::Hex(0x2F6FD6),
                brown = Color::Hex(0x7A4A26), red = Color::Hex(0xD12B2B), black = Color::Hex(0x111111);
    return {white, yellow, yellow, green, green, purple, purple, orange,
            orange, blue, blue, brown, brown, red, red, black};
}

}  // namespace rt
