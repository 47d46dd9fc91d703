#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "economy/ItemCatalog.h"
#include "engine/scene/Component.h"
#include "engine/util/Color.h"

namespace rt {

class SpriteRenderer;

// The fighter's equipment: the worn weapon and hat, their animations' names, knock-back,
// trails and the belt.
class ItemManager final : public Component {
public:
    static ItemManager* instance;

    bool itemMenuOpen = false;
    bool gotItemOpen = false;
    Weapon* currentWeapon = nullptr;
    Hat* currentHat = nullptr;
    std::vector<SpriteRenderer*> weaponSpriteRenderers;
    std::array<Color, 16> beltColors = DefaultBeltColors();

    void Awake() override;
    void OnDestroy() override;

    std::string GetIdleString() const;
    std::string GetAttackString(int comboIndex) const;
    Vec2 GetImpactVector(int comboNo) const;
    void ToggleTrails(bool on);
    void DropItems(Vec2 impactVector);
    void RecoverItems();
    void UpdateBelt();

    static std::string LevelToBeltString(int level);
    static std::array<Color, 16> DefaultBeltColors();

private:
    std::unique_ptr<WeaponCategory> fist_;
    std::unique_ptr<Weapon> fist0_;
    std::unique_ptr<Hat> hat0_;
};

}  // namespace rt
