// Item awards: the catching scene, the award panel, and what an award changes in ownership,
// equipment and the statistics.
#include <vector>

#include "combat/CharacterManager.h"
#include "combat/NpcManager.h"
#include "core/SceneManager.h"
#include "economy/ItemManager.h"
#include "economy/LeaderboardsManager.h"
#include "economy/MonetizationManager.h"
#include "economy/StatManager.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/util/Log.h"
#include "engine/util/TextAppend.h"
#include "platform/ParloqManager.h"
#include "story/StoryManager.h"
#include "sound/AudioManager.h"
#include "ui/MenuToggle.h"

namespace rt {

namespace {
// Index into StatManager::stats of the counter that CountDuplicate raises.
constexpr int kDuplicatesStat = 12;

// Falls back to level 0 without a StoryManager, which leaves just the items whose unlockLevel is
// below 1 unlocked.
int StoryLevel() { return StoryManager::instance ? StoryManager::instance->level : 0; }

// An unlockLevel below 1 means no story condition. Otherwise the level itself counts as reached:
// an item with unlockLevel 5 is locked at story level 4 and unlocked at 5.
bool Unlocked(const Item& item) { return item.unlockLevel < 1 || item.unlockLevel <= StoryLevel(); }

template <class T>
std::vector<T*> Candidates(const ItemIndex<T>& items, const char* defaultId) {
    // Ownership is not tested here, so an item box can draw something the player already has;
    // Award then treats it as a duplicate. The default item is left out because it is no prize.
    std::vector<T*> out;
    for (T* item : items)
        if (item->id != defaultId && Unlocked(*item)) out.push_back(item);
    return out;
}

void CountDuplicate() {
    StatManager* stats = StatManager::instance;
    if (!stats) return;
    Stat& duplicates = stats->stats[kDuplicatesStat];
    // UpdateStat is given the new total, not the increment.
    duplicates.UpdateStat(duplicates.value + 1);
    stats->UpdateStats();
}

void SetText(Text* t, const std::string& text) {
    if (t) t->text = text;
}

void Show(UiImage* image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

// A duplicate changes nothing; a new item is owned and becomes the current one.
template <class T>
bool Award(ItemManager& items, T*& current, T*& previous, T* item) {
    // The swap is made first and undone for a duplicate. With A worn and an owned B awarded,
    // current goes A, B, A, and previous ends as A too.
    previous = current;
    current = item;
    // IsOwned also asks for the story level, so an item that is stored as owned but still locked
    // passes this test as new.
    if (item->IsOwned()) {
        CountDuplicate();
        current = previous;
        return false;
    }
    // Such an owned but locked item must not go through Own again, which would raise itemCount a
    // second time. It still becomes the current item and is reported as new.
    if (!item->isOwned) items.Own(*item);
    return true;
}

// The picture at a scale of its native pixel size.
void ShowPicture(UiImage* image, const Item& item, float scale) {
    if (!image) return;
    image->sprite = item.sprite.get();
    image->SetNativeSize(scale);
    image->gameObject().SetActive(true);
}

// A missing leaderboard manager, an empty table and an empty first entry all count as no holder.
bool NoTitleHolder() {
    const LeaderboardsManager* boards = LeaderboardsManager::instance;
    return !boards || boards->zorvaneData.empty() || boards->zorvaneData[0].empty();
}

}  // namespace

void ItemManager::GotItem() {
    // Type 1 draws a weapon and any other value a hat, the same reading of type that the overload
    // below uses.
    int type = world().random.Range(1, 3);
    std::vector<std::string> ids;
    if (type == 1)
        for (Weapon* w : Candidates(weaponsById, "fist0")) ids.push_back(w->id);
    else
        for (Hat* h : Candidates(hatsById, "hat0")) ids.push_back(h->id);
    // An empty pool ends the award; the other kind is not tried instead. Nothing in the scene has
    // been touched yet.
    if (ids.empty()) {
        LogWarning("items: nothing to award from an item box");
        return;
    }
    // The draw is used directly as an index, so it relies on Range leaving out its upper bound:
    // with 5 ids the valid results are 0 to 4.
    GotItem(type, ids[static_cast<size_t>(world().random.Range(0, static_cast<int>(ids.size())))], false,
            false);
}

// Runs an award up to the catch. The lookup comes before any change, so an unknown id leaves the
// scene as it was. A belt award ignores both type and id. From here the flow goes to Caught,
// either through the rig's event or directly, and ends in CloseGotItem.
void ItemManager::GotItem(int type, const std::string& id, bool isBelt, bool notifs) {
    Weapon* weapon = !isBelt && type == 1 ? weaponsById.Find(id) : nullptr;
    Hat* hat = !isBelt && type != 1 ? hatsById.Find(id) : nullptr;
    if (!isBelt && !weapon && !hat) {
        LogWarning("items: no ", type == 1 ? "weapon" : "hat", " \"", id, "\" to award");
        return;
    }
    // Only raised here, not cleared when notifs is false; CloseGotItem consumes it.
    if (notifs) registerNotifs = true;
    isLastItemBelt = false;
    isDuplicate = false;
    SceneManager* scene = SceneManager::instance;
    // Must be set before the catching animation starts, because OnRigEvent ignores the catch
    // unless this flag is up.
    if (scene) scene->gettingItem = true;
    CloseItemMenu();
    DeactivateAllTrails();
    if (NpcManager::instance) NpcManager::instance->PauseAll();
    // Empties the fighter's hands for the catch. EquipCurrentWeapon, called from Caught, shows the
    // grips that the current weapon needs again.
    for (SpriteRenderer* r : weaponSpriteRenderers)
        if (r) r->gameObject().SetActive(false);
    if (droppingItem) droppingItem->gameObject().SetActive(true);
    // The panel is shared by all awards, so pictures and texts of the previous one are cleared
    // before the new ones are filled in.
    Show(gotWeaponImage, false);
    Show(gotHatImage, false);
    Show(gotBeltImage, false);
    Show(gotBeltAltImage, false);
    SetText(weaponDuplicateText, "");
    SetText(hatDuplicateText, "");
    SetText(gotWeaponText, "");
    SetText(gotHatText, "");
    SetText(gotBeltText, "");
    SetText(youEarnedText, "");
    // The panel opens when the box is caught; a fighter without the catch gets it at once.
    const bool catching = rig && rig->state.SetAnimation("CatchingBox", false);

    if (isBelt) {
        isLastItemBelt = true;
        const int level = StoryLevel();
        // Caps the level at the last of the 16 colours. The level is read before LevelCompleted
        // runs, so it names the belt being won: level 3 takes colour 3, green, and the text for
        // rank 4, also green.
        const int i = std::min(level, 15);
        const Color beltColor = beltColors[static_cast<size_t>(std::max(i, 0))];
        if (droppingItem) {
            // A weapon award leaves this object tilted by -45 degrees.
            droppingItem->transform().localEulerAngles = {};
            droppingItem->color = beltColor;
            droppingItem->sprite = beltSprite;
        }
        if (gotBeltImage) {
            gotBeltImage->color = beltColor;
            gotBeltImage->gameObject().SetActive(true);
        }
        Show(gotBeltAltImage, IsStripedBelt(i));
        // Level 16 with a title holder on the board takes the other branch, where i is 15 and the
        // text names rank 16, the black belt. From level 17 on the holder no longer matters.
        if (level > 16 || (level == 16 && NoTitleHolder())) {
            SetText(youEarnedText, "祝贺!");
            SetText(gotBeltText, "你现在是Zorvane");
        } else {
            SetText(youEarnedText, "你赢了");
            SetText(gotBeltText, LevelToBeltString(i + 1) + " 段位");
        }
        // Tells CloseGotItem to complete the story level once the player has closed the panel.
        endStory = true;
        if (!catching) Caught();
        return;
    }

    endStory = false;
    // Removes the tint that an earlier belt award may have left on the shared renderer.
    if (droppingItem) droppingItem->color = Color::White();
    if (weapon) {
        // Ownership and the current weapon change now, but the fighter's look and the stored
        // choice follow only in Caught.
        const bool isNew = Award(*this, currentWeapon, previousWeapon, weapon);
        isDuplicate = !isNew;
        SetText(weaponDuplicateText, isNew ? "获得新装备" : "重复");
        ShowPicture(gotWeaponImage, *weapon, 0.5f);
        if (droppingItem) {
            droppingItem->sprite = weapon->sprite;
            droppingItem->transform().localEulerAngles = {0, 0, -45};
        }
        SetText(gotWeaponText, weapon->EnglishName + "\n<color=#ffffff><size=24>" +
                                   weapon->category->categoryName + "</size></color>");
    } else {
        // Same path as for a weapon, with the hat's own texts and picture, and no tilt for the
        // dropping item.
        const bool isNew = Award(*this, currentHat, previousHat, hat);
        isDuplicate = !isNew;
        SetText(hatDuplicateText, isNew ? "获得新装备" : "重复");
        ShowPicture(gotHatImage, *hat, 0.5f);
        if (droppingItem) {
            droppingItem->sprite = hat->sprite;
            droppingItem->transform().localEulerAngles = {};
        }
        SetText(gotHatText, hat->EnglishName + "\n<color=#ffffff><size=24>帽子</size></color>");
    }
    if (droppingItem) droppingItem->gameObject().SetActive(true);
    ParloqManager::Hide();
    if (!catching) Caught();
}

void ItemManager::ShowAwardPanel() {
    // Set before anything is shown: it keeps a repeated catch event from opening the panel twice
    // and lets CloseGotItem act.
    gotItemOpen = true;
    if (gotItem) {
        // Made transparent before activation, so the panel does not flash up at the alpha it last
        // had.
        gotItem->alpha = 0;
        gotItem->gameObject().SetActive(true);
    }
    if (radialOpenAnim) radialOpenAnim->Play("radialOpen");
}

// Handler subscribed in Start. The event counts only while an award is running and its panel is
// still closed.
void ItemManager::OnRigEvent(const TrackEntry&, const EventData& e) {
    // "Cought": the box has reached the fighter's hands.
    if (e.name == "Cought" && SceneManager::instance && SceneManager::instance->gettingItem && !gotItemOpen)
        Caught();
}

// Common end of the catch for weapons, hats and belts. Both slots are equipped whatever was won,
// which also brings back the grips hidden by GotItem and stores the current ids. For a duplicate
// or a belt these are the items worn before.
void ItemManager::Caught() {
    if (!isLastItemBelt && AudioManager::instance) AudioManager::instance->GotItemItemSound();
    ShowAwardPanel();
    if (droppingItem) droppingItem->gameObject().SetActive(false);
    EquipCurrentWeapon(true);
    EquipCurrentHat(true);
}

// Skips the catch and opens the panel directly, so nothing is equipped or stored. Clearing
// endStory keeps a flag left from a belt from completing a level when the coin panel closes.
void ItemManager::GotCoin(int amount) {
    // The caller adds the coins; the award only announces them.
    if (AudioManager::instance) AudioManager::instance->GotItemCoinSound();
    endStory = false;
    isLastItemBelt = false;
    if (SceneManager::instance) SceneManager::instance->gettingItem = true;
    if (coinRenderer) coinRenderer->gameObject().SetActive(true);
    // Coins borrow the weapon's picture slot and show the default hat's sprite in it.
    if (Hat* coinPicture = hatsById.Find("hat0"); coinPicture && gotWeaponImage) {
        gotWeaponImage->sprite = coinPicture->sprite.get();
        gotWeaponImage->gameObject().SetActive(true);
        // A fixed size replaces the native one; ShowPicture sets the native size again for the
        // next weapon.
        if (auto* rect = gotWeaponImage->gameObject().GetComponent<RectTransform>())
            rect->sizeDelta = {250, 250};
    }
    Show(gotHatImage, false);
    Show(gotBeltImage, false);
    Show(gotBeltAltImage, false);
    SetText(gotHatText, "");
    SetText(gotBeltText, "");
    SetText(youEarnedText, "");
    std::string caption;
    // An amount of 50 reads "50c".
    AppendInt(caption, amount);
    SetText(gotWeaponText, caption + "c");
    SetText(weaponDuplicateText, "");
    SetText(hatDuplicateText, "");
    ShowAwardPanel();
    ParloqManager::Hide();
}

void ItemManager::CloseGotItem() {
    if (!gotItemOpen) return;  // the close control of a panel that is fading out
    if (registerNotifs) {
        // The request is used up even if there is no toggle. The toggle is flipped only when it is
        // off, since OnToggle on an enabled one would turn it off.
        registerNotifs = false;
        MonetizationManager* money = MonetizationManager::instance;
        if (money && money->notifToggle && !money->notifToggle->isOn) money->notifToggle->OnToggle();
    }
    SceneManager* scene = SceneManager::instance;
    // Ends what GotItem or GotCoin began: the award flag goes down and the dropping item is hidden
    // before the NPCs paused by GotItem move again.
    if (scene) scene->gettingItem = false;
    gotItemOpen = false;
    if (droppingItem) droppingItem->gameObject().SetActive(false);
    if (NpcManager::instance) NpcManager::instance->ContinueAll();
    if (gotItem && gotItem->gameObject().ActiveInHierarchy() && radialOpenAnim)
        radialOpenAnim->Play("radialClose");
    // Brings back the menu that fits the state the award interrupted.
    if (scene && scene->menu)
        scene->menu->Play(scene->currentState == SceneManager::State::gameOver ? "menuGameOver" : "menuOpen");
    if (endStory) {
        // Cleared before the call, so an award started from within LevelCompleted can raise the
        // flag anew.
        endStory = false;
        if (StoryManager::instance) StoryManager::instance->LevelCompleted();
    }
}

}  // namespace rt
