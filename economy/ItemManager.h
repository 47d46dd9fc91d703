#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "economy/ItemCatalog.h"
#include "engine/res/ResourceRegistry.h"
#include "engine/scene/Component.h"
#include "engine/util/Color.h"

namespace rt {

class Animator;
class CanvasGroup;
class GameObject;
class KungfuBelt;
class Resources;
class Rigidbody2D;
class SkeletonAnimation;
class SpriteRenderer;
class Text;
class UiImage;
class WeaponTrail;
struct EventData;
struct TrackEntry;

// One entry of the item menu's carousel: a weapon or a hat, and its shown object.
struct ScrollItem {
    Weapon* weapon = nullptr;
    Hat* hat = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    int index = 0;  // position in the list, from 0

    float X() const;  // the entry's x on the carousel's content
    void SetX(float x);
};

using SpriteRegistry = ResourceRegistry<std::shared_ptr<const Sprite>>;

// The item catalogue, what the player owns and wears, the held weapon's trails and glows,
// dropping and recovering the equipment, and the belt of the story level.
class ItemManager final : public Component {
public:
    static ItemManager* instance;
    // The three grips; entry i of every per-grip array belongs to the same held weapon.
    static constexpr size_t kSecondHand = 0, kMainHand = 1, kTwoHanded = 2;

    bool itemMenuOpen = false;
    bool gotItemOpen = false;
    bool isLastItemBelt = false;
    bool registerNotifs = false;
    bool isDuplicate = false;
    bool endStory = false;  // the award shown is a belt: closing it ends the exam
    SkeletonAnimation* rig = nullptr;
    SpriteRenderer* hatRenderer = nullptr;
    std::array<WeaponTrail*, 3> weaponTrails{};
    std::array<SpriteRenderer*, 3> weaponSpriteRenderers{};
    std::array<SpriteRenderer*, 3> weaponGlows{};
    std::array<Rigidbody2D*, 3> rigidBodies{};
    std::array<Transform*, 3> itemParents{};
    ItemIndex<Weapon> weaponsById;
    ItemIndex<Hat> hatsById;
    int itemCount = 0;
    Weapon* currentWeapon = nullptr;
    Weapon* previousWeapon = nullptr;
    Hat* currentHat = nullptr;
    Hat* previousHat = nullptr;
    KungfuBelt* kungfuBelt = nullptr;
    std::string beltTemplate;
    std::array<Color, 16> beltColors = DefaultBeltColors();
    std::shared_ptr<const Sprite> beltSprite;
    std::vector<Hat*> npcHats;
    std::vector<Weapon*> npcWeapons;
    GameObject* loadingObject = nullptr;  // shown while something is on its way

    // The award panel (set in the scene).
    CanvasGroup* gotItem = nullptr;
    Animator* radialOpenAnim = nullptr;
    UiImage* gotWeaponImage = nullptr;
    UiImage* gotHatImage = nullptr;
    UiImage* gotBeltImage = nullptr;
    UiImage* gotBeltAltImage = nullptr;
    Text* gotWeaponText = nullptr;
    Text* gotHatText = nullptr;
    Text* gotBeltText = nullptr;
    Text* youEarnedText = nullptr;
    Text* weaponDuplicateText = nullptr;
    Text* hatDuplicateText = nullptr;
    SpriteRenderer* droppingItem = nullptr;  // the box falling into the fighter's hands
    SpriteRenderer* coinRenderer = nullptr;  // the big coin behind a coin award
    CanvasGroup* scoreCanvas = nullptr;      // the in-run score display

    // The item menu (set in the scene).
    CanvasGroup* itemsMenuCanvas = nullptr;
    Transform* scrollContentContainerTransform = nullptr;
    std::string scrollItemTemplate;  // template path of one entry; its picture is the first image in it
    Text* scrollItemName = nullptr;
    Text* scrollItemType = nullptr;
    Text* itemCountText = nullptr;
    Text* lockedText = nullptr;
    GameObject* continueButton = nullptr;
    GameObject* weaponsButton = nullptr;
    GameObject* hatsButton = nullptr;
    int scrollerType = 0;  // 1 weapons, 2 hats; 0 before the menu first opened
    int scrollLastIndex = -999;
    std::deque<ScrollItem*> linkedScrollItems;  // in screen order, left to right
    std::vector<std::unique_ptr<ScrollItem>> scrollItemsByIndex;

    // Where the catalogue text and the item pictures come from (set in the scene).
    std::string catalogName = "ItemConfig";
    const Resources* resources = nullptr;  // null: the game's asset folder
    const SpriteRegistry* sprites = nullptr;

    // The catalogue and the stored choice are read at wake so that every other Start finds them.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The held weapon's animation names, made once per category when the catalogue loads.
    const std::string& GetIdleString() const;
    const std::string& GetAttackString(int comboIndex) const;
    Vec2 GetImpactVector(int comboNo) const;
    void CheckIfCurrentItemsOwned();
    void EquipCurrentWeapon(bool save);
    void EquipCurrentHat(bool save);
    void ToggleTrails(bool on);
    void DeactivateAllTrails();
    void DropItems(Vec2 impactVector);
    void RecoverItems();
    void UpdateBelt();

    static std::string LevelToBeltString(int level);
    static std::array<Color, 16> DefaultBeltColors();
    // The stripe colour of a belt index: black on the striped belts, else the main colour.
    static bool IsStripedBelt(int beltIndex) { return beltIndex != 0 && beltIndex % 2 == 0; }
    static int BeltIndex(int level) { return level - 1 < 15 ? level - 1 : 15; }

    // Ownership of one item, counted and stored (Item::Own comes here).
    void Own(Item& item);

    // Awards (ItemAwards.cpp): a random weapon or hat, a given item or the next belt, coins.
    void GotItem();
    void GotItem(int type, const std::string& id, bool isBelt, bool registerNotifs);
    void GotCoin(int amount);
    void CloseGotItem();
    void OnRigEvent(const TrackEntry& entry, const EventData& e);

    // The item menu (ItemMenu.cpp).
    void OpenItemMenu();
    void CloseItemMenu();
    void InstantiateItemScroller(int type);
    int GetCurrentScrollItemIndex() const;
    void RecycleScrollEnds();
    static std::string OwnedKey(std::string_view id) { return "is" + std::string(id) + "Owned"; }

private:
    void PutOnStoredItems();
    void UpdateScoreCanvas(float dt);
    void UpdateCoinPicture(float dt);
    void UpdateItemMenu(float dt);
    void UpdateAwardPanel(float dt);
    void SelectScrollItem(ScrollItem& entry);
    void DragCarousel();
    void ShowAwardPanel();
    void Caught();
    void LoadCatalog();
    void IndexCatalog();
    void InstantiateWeapon(WeaponCategory& category, Weapon& weapon, int index);
    void InstantiateHat(Hat& hat, int index);
    std::shared_ptr<const Sprite> FindSprite(const std::string& path) const;
    void ShowGrip(size_t grip, bool shown);
    void HoldIn(size_t grip, const Weapon& weapon);
    void SetGlowFactor(float factor);
    void Throw(size_t grip, Vec2 impactVector, float spinSign);

    std::unique_ptr<ItemCatalog> catalog_;
    struct AnimationNames {
        std::string idle;
        std::vector<std::string> attacks;
    };
    std::vector<AnimationNames> animationNames_;  // by weapon category index
    mutable std::string unusualName_;             // an attack outside the cached combo
    uint64_t rigSubscription_ = 0;
    std::string countLine_;
    float dragLastX_ = 0;
};

}  // namespace rt
