// The item menu of ItemManager: an endless carousel of every weapon or every hat, each tried on
// the fighter as it comes to the centre, and the per-frame fades of the score, the coin
// picture, the menu and the award panel.
#include <algorithm>
#include <cmath>

#include "combat/CharacterManager.h"
#include "combat/NpcManager.h"
#include "core/SceneManager.h"
#include "economy/ItemManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/util/Log.h"
#include "engine/util/TextAppend.h"
#include "platform/ADManager.h"
#include "platform/ParloqManager.h"
#include "story/StoryManager.h"
#include "sound/AudioManager.h"

namespace rt {

namespace {

// Entries stand 100 apart in ring order, and recycling and the index arithmetic both rely on it.
// Moving the content by this much brings the neighbouring entry to where the last one stood.
constexpr float kEntrySpacing = 100;
constexpr float kRingReach = 2000;   // entries further out are moved to the other end
// Smaller than half the spacing, so two neighbours can't both qualify. Between 30 and 50 units
// from the centre an entry is the nearest one but is not yet selected.
constexpr float kSnapDistance = 30;  // how near the centre an entry must come to be selected
constexpr float kSnapSpeed = 300;    // units per second
constexpr float kReferenceWidth = 1920;
// Where the camera looks, above the fighter's feet, while the menu shows him close up. Our
// camera centres its target: a little above the feet keeps him whole over the carousel.
constexpr float kMenuCameraRise = 0.4f;

// Skips null objects and calls that would change nothing, so callers need no checks of their own.
void SetActive(GameObject* o, bool active) {
    if (o && o->ActiveSelf() != active) o->SetActive(active);
}

void SetTextIfChanged(Text* t, const std::string& text) {
    if (t && t->text != text) t->text = text;
}

// The locked text sits inside a parent shown together with it.
GameObject* LockedGroup(Text* lockedText) {
    // A null result is fine for the callers, since SetActive ignores it. A text without a parent
    // is switched by itself.
    if (!lockedText) return nullptr;
    Transform* parent = lockedText->transform().Parent();
    return parent ? &parent->gameObject() : &lockedText->gameObject();
}

// Without a story manager the level counts as 0, so an item with an unlock level of 1 or more
// shows as locked.
int StoryLevel() { return StoryManager::instance ? StoryManager::instance->level : 0; }

}  // namespace

// This is a position on the content, not on the screen. Adding the content's own x gives the
// distance from the centre, negative to the left.
float ScrollItem::X() const { return canvasGroup ? canvasGroup->transform().localPosition.x : 0; }

void ScrollItem::SetX(float x) {
    if (canvasGroup) canvasGroup->transform().localPosition.x = x;
}

// [Opening and closing]

void ItemManager::OpenItemMenu() {
    SceneManager* scene = SceneManager::instance;
    // A second call while open must not get through: it would overwrite previousWeapon and
    // previousHat with items that are only being tried on.
    if ((scene && scene->gettingItem) || itemMenuOpen) return;
    if (ADManager::Instance) ADManager::Instance->ShowYS();
    // The object has to be switched on here because Update switches it off after the closing fade.
    // Alpha is left as it is, so reopening during that fade carries on from the current value.
    if (itemsMenuCanvas) itemsMenuCanvas->gameObject().SetActive(true);
    if (CharacterManager* fighter = CharacterManager::instance) {
        fighter->side = 1;
        if (fighter->rig) fighter->rig->skeleton.flipX = false;
    }
    itemMenuOpen = true;
    previousWeapon = currentWeapon;
    previousHat = currentHat;
    if (scene) {
        if (scene->chaserObject) scene->chaserObject->transform.localPosition = {0, kMenuCameraRise, 0};
        scene->Shine({0, 0, 0, 0.5f}, 0.5);
        scene->targetCameraZ = -5;
    }
    // The pause set here is lifted by ContinueAll in CloseItemMenu.
    if (NpcManager* npcs = NpcManager::instance) {
        npcs->KillAll({-1, 10}, {2, 10}, nullptr);
        npcs->PauseAll();
    }
    // The first opening shows the weapons; later ones return to the list that was shown last.
    InstantiateItemScroller(scrollerType == 0 ? 1 : scrollerType);
    if (scene) {
        // The state picks which panels make way: the game over menu, or the heading and the main
        // menu. CloseItemMenu makes the same choice to bring them back.
        if (scene->currentState == SceneManager::State::gameOver) {
            if (scene->menu) scene->menu->Play("closeGameOver");
        } else {
            if (scene->headingAnim) scene->headingAnim->Play("headingClose");
            if (scene->menu) scene->menu->Play("menuClose");
        }
    }
    ParloqManager::Hide();
}

void ItemManager::CloseItemMenu() {
    if (!itemMenuOpen) return;
    // What was only tried on falls back to what the player owns; the rest is kept.
    CheckIfCurrentItemsOwned();
    // These two calls pass true for save, unlike the ones made while scrolling, so they have to
    // follow the ownership check. Otherwise an item the player doesn't own would be passed on as
    // the choice to keep.
    EquipCurrentWeapon(true);
    EquipCurrentHat(true);
    // Only the flag changes here. Update then fades the canvas at 2 per second, so a fully visible
    // menu is gone in half a second, and switches the object off at zero.
    itemMenuOpen = false;
    SceneManager* scene = SceneManager::instance;
    if (scene) {
        if (scene->chaserObject) scene->chaserObject->transform.localPosition = {0, -0.8f, 0};
        scene->Shine({1, 1, 1, 0}, 0.5);
        scene->targetCameraZ = -9;
    }
    if (NpcManager::instance) NpcManager::instance->ContinueAll();
    // While an item is being awarded the other menus stay hidden; everything above has been
    // restored by then.
    if (!scene || scene->gettingItem) return;
    if (scene->currentState == SceneManager::State::gameOver) {
        if (scene->menu) scene->menu->Play("menuGameOver");
    } else {
        if (scene->headingAnim) scene->headingAnim->Play("headingStart");
        if (scene->menu) scene->menu->Play("menuOpen");
    }
}

// [The carousel]

void ItemManager::InstantiateItemScroller(int type) {
    // No entry has index -999, so the next UpdateItemMenu sees a change and selects the centred
    // entry, which fills in the name, type and buttons.
    scrollLastIndex = -999;
    scrollerType = type;
    SetActive(weaponsButton, type != 1);
    SetActive(hatsButton, type == 1);
    // The deque holds plain pointers into the entries owned by scrollItemsByIndex, so both are
    // emptied together and no pointer outlives its entry.
    linkedScrollItems.clear();
    scrollItemsByIndex.clear();
    Transform* content = scrollContentContainerTransform;
    if (!content) return;
    // Inactive children are kept; only the active ones, such as the entries made below, are
    // removed.
    for (Transform* child : content->Children())
        if (child->gameObject().ActiveSelf()) world().Destroy(child->gameObject());
    auto add = [&](Weapon* weapon, Hat* hat, const Item& item, float pictureScale) {
        GameObject* entry = world().Instantiate(scrollItemTemplate, content);
        if (!entry) return;
        entry->SetActive(true);
        if (auto* picture = entry->GetComponentInChildren<UiImage>(true)) {
            picture->sprite = item.sprite.get();
            picture->SetNativeSize(pictureScale);
        }
        auto* group = entry->GetComponent<CanvasGroup>();
        if (!group) group = &entry->AddComponent<CanvasGroup>();
        // Taken before the entry is added, so index equals the position in scrollItemsByIndex. The
        // ScrollItem is allocated separately, which keeps its address valid for the deque while
        // the vector grows.
        const int n = static_cast<int>(scrollItemsByIndex.size());
        auto& made =
            scrollItemsByIndex.emplace_back(std::make_unique<ScrollItem>(ScrollItem{weapon, hat, group, n}));
        linkedScrollItems.push_back(made.get());
        entry->transform.localPosition = {kEntrySpacing * static_cast<float>(n), 0, 0};
    };
    if (type == 1)
        for (Weapon* w : weaponsById) add(w, nullptr, *w, 0.25f);
    else
        for (Hat* h : hatsById) add(nullptr, h, *h, 0.2f);
    if (scrollItemsByIndex.empty()) {
        LogWarning("items: the item menu has no entries to show");
        return;
    }
    // Building the list for a type needs the current item of that type to be set. Its index is
    // clamped below, so a value past the end opens on the last entry.
    const int selected = type == 1 ? currentWeapon->totalIndex : currentHat->index;
    RecycleScrollEnds();
    const size_t i =
        static_cast<size_t>(std::clamp(selected, 0, static_cast<int>(scrollItemsByIndex.size()) - 1));
    // Puts the chosen entry in the centre: one at x 700 needs the content at -700. It is read
    // after recycling, which may have changed the entry's x.
    content->localPosition.x = -scrollItemsByIndex[i]->X();
}

// Keeps the carousel endless by moving entries from one end to the other. Both the deque order and
// the x values change, so neighbours stay 100 apart and their indices still follow on round the
// ring.
void ItemManager::RecycleScrollEnds() {
    if (linkedScrollItems.empty() || !scrollContentContainerTransform) return;
    const float cx = scrollContentContainerTransform->localPosition.x;
    // Every move brings the far end 100 units nearer, so however far the content went, it ends.
    while (linkedScrollItems.back()->X() + cx > kRingReach) {
        ScrollItem* last = linkedScrollItems.back();
        linkedScrollItems.pop_back();
        last->SetX(linkedScrollItems.front()->X() - kEntrySpacing);
        linkedScrollItems.push_front(last);
    }
    while (linkedScrollItems.front()->X() + cx < -kRingReach) {
        ScrollItem* first = linkedScrollItems.front();
        linkedScrollItems.pop_front();
        first->SetX(linkedScrollItems.back()->X() + kEntrySpacing);
        linkedScrollItems.push_back(first);
    }
}

// Finds the entry nearest the centre by counting spacings from the front one, without searching.
// It expects the front to lie left of the centre or on it, and gives -999 when there is no
// carousel.
int ItemManager::GetCurrentScrollItemIndex() const {
    if (linkedScrollItems.empty() || !scrollContentContainerTransform) return -999;
    const float cx = scrollContentContainerTransform->localPosition.x;
    // Subtracting 50 turns the truncation into rounding. With the front at -1960 the result is
    // 2010 / 100, so 20 entries on, and that entry stands at 40; with the front at -2040 it is
    // still 20, standing at -40.
    const int off = static_cast<int>(std::fabs(linkedScrollItems.front()->X() + cx - 50) / kEntrySpacing);
    const int count = static_cast<int>(scrollItemsByIndex.size());
    // Round the ring: a short ring dragged far can leave more than one lap between.
    return (linkedScrollItems.front()->index + off) % count;
}

// Makes an entry the current item and puts it on the fighter. UpdateItemMenu calls it when the
// centred index changes, so the sound plays once per change and not every frame.
void ItemManager::SelectScrollItem(ScrollItem& entry) {
    entry.canvasGroup->alpha = 0;  // the fighter wears it instead
    const int count = static_cast<int>(scrollItemsByIndex.size());
    if (scrollLastIndex >= 1 && scrollLastIndex < count)
        scrollItemsByIndex[static_cast<size_t>(scrollLastIndex)]->canvasGroup->alpha = 1;
    scrollLastIndex = entry.index;
    if (AudioManager::instance) AudioManager::instance->ItemScrollSound();
    Item* item = entry.weapon ? static_cast<Item*>(entry.weapon) : static_cast<Item*>(entry.hat);
    if (entry.weapon) {
        currentWeapon = entry.weapon;
        SetTextIfChanged(scrollItemType, entry.weapon->category->categoryName);
    } else {
        currentHat = entry.hat;
        SetTextIfChanged(scrollItemType, "帽子");
    }
    SetTextIfChanged(scrollItemName, item->EnglishName);
    // Both are hidden first, so an item that is neither locked nor owned shows neither the button
    // nor the locked text.
    SetActive(continueButton, false);
    SetActive(LockedGroup(lockedText), false);
    // The level is tested before ownership. An unlock level of 5 locks the item at story level 3
    // but not at 5, and a level of 0 never locks it.
    if (item->unlockLevel >= 1 && item->unlockLevel > StoryLevel()) {
        SetActive(LockedGroup(lockedText), true);
        SetTextIfChanged(lockedText, "赢得 " + LevelToBeltString(item->unlockLevel) + " 段位解锁");
    } else if (item->IsOwned()) {
        SetActive(continueButton, true);
    }
    // Passing false for save makes this a try-on; CloseItemMenu settles what is kept.
    if (entry.weapon)
        EquipCurrentWeapon(false);
    else
        EquipCurrentHat(false);
}

// [Per frame]

void ItemManager::Update() {
    const float dt = world().clock.deltaTime;
    UpdateScoreCanvas(dt);
    UpdateCoinPicture(dt);
    if (itemMenuOpen)
        UpdateItemMenu(dt);
    else if (itemsMenuCanvas && itemsMenuCanvas->gameObject().ActiveSelf()) {
        itemsMenuCanvas->alpha -= 2 * dt;
        if (itemsMenuCanvas->alpha <= 0) {
            itemsMenuCanvas->alpha = 0;
            itemsMenuCanvas->gameObject().SetActive(false);
        }
    }
    UpdateAwardPanel(dt);
}

void ItemManager::UpdateScoreCanvas(float dt) {
    SceneManager* scene = SceneManager::instance;
    if (!scoreCanvas || !scene) return;
    const StoryManager* story = StoryManager::instance;
    // In story mode the score waits until the intro is completed; an endless run shows it as soon
    // as the game has started.
    const bool fighting = scene->gameStarted && (scene->isEndless || (story && story->introCompleted));
    const bool resultShown = scene->currentState == SceneManager::State::gameOver && !gotItemOpen &&
                             !itemMenuOpen && !scene->gettingItem;
    GameObject& o = scoreCanvas->gameObject();
    if (fighting || resultShown) {
        SetActive(&o, true);
        if (scoreCanvas->alpha < 1) scoreCanvas->alpha = std::min(1.f, scoreCanvas->alpha + dt);
    } else if (o.ActiveSelf()) {
        scoreCanvas->alpha -= dt;
        if (scoreCanvas->alpha <= 0) {
            // Alpha is set to exactly 0 before the object goes off, so the next fade in starts
            // from nothing.
            scoreCanvas->alpha = 0;
            o.SetActive(false);
        }
    }
}

void ItemManager::UpdateCoinPicture(float dt) {
    if (!coinRenderer) return;
    // A reference, so the assignments below resize the coin directly.
    Vec3& s = coinRenderer->transform().localScale;
    if (gotItemOpen) {
        if (rig) rig->state.timeScale = 1;
        world().clock.timeScale = 1;
        // All axes finish together after a third of a second: 14 / 42 and 2.1 / 6.3 are equal. The
        // next line removes any overshoot from a long frame.
        s = s.x < 14 ? Vec3{s.x + 42 * dt, s.y + 42 * dt, s.z + 6.3f * dt} : s;
        if (s.x >= 14) s = {14, 14, 2.1f};
        return;
    }
    if (!coinRenderer->gameObject().ActiveSelf()) return;
    s = {s.x - 42 * dt, s.y - 42 * dt, s.z - 6.3f * dt};
    if (s.x <= 0) {
        s = {0, 0, 0};
        coinRenderer->gameObject().SetActive(false);
    }
}

void ItemManager::UpdateItemMenu(float dt) {
    // Set on every frame the menu is open, so a slowed clock can't slow the fades and the
    // carousel.
    if (rig) rig->state.timeScale = 1;
    world().clock.timeScale = 1;
    if (itemsMenuCanvas && itemsMenuCanvas->alpha < 1)
        itemsMenuCanvas->alpha = std::min(1.f, itemsMenuCanvas->alpha + 0.5f * dt);
    countLine_.clear();
    // Two items are left out on both sides of the slash: 12 owned out of 50 reads 10/48.
    AppendInt(countLine_, itemCount - 2);
    countLine_ += '/';
    AppendInt(countLine_, static_cast<int>(weaponsById.size() + hatsById.size()) - 2);
    SetTextIfChanged(itemCountText, countLine_);
    Transform* content = scrollContentContainerTransform;
    if (!content || scrollItemsByIndex.empty()) return;
    // The order matters: dragging moves the content, recycling then puts the ring back round the
    // centre, and only after that does counting from the front give the right entry.
    DragCarousel();
    RecycleScrollEnds();
    const int idx = GetCurrentScrollItemIndex();
    const int count = static_cast<int>(scrollItemsByIndex.size());
    if (idx != scrollLastIndex && idx >= 0 && idx < count) {
        ScrollItem& entry = *scrollItemsByIndex[static_cast<size_t>(idx)];
        if (std::fabs(entry.X() + content->localPosition.x) <= kSnapDistance) SelectScrollItem(entry);
    }
    auto* input = world().System<InputSystem>();
    const bool held = input && input->PointerHeld();
    // The content stays under the pointer while it is held. On release it glides to the last
    // selected entry, so a drag that leaves the next one 40 units off centre slides back.
    if (held || scrollLastIndex < 0 || scrollLastIndex >= count) return;
    const float goal = -scrollItemsByIndex[static_cast<size_t>(scrollLastIndex)]->X();
    const float step = kSnapSpeed * dt;
    float& x = content->localPosition.x;
    // Lands exactly on the goal when the rest is within one step, which prevents swinging about
    // it. At a dt of 0.02 a step is 6 units, so a gap of 4 closes at once.
    x = std::fabs(goal - x) <= step ? goal : x + std::copysign(step, goal - x);
}

void ItemManager::DragCarousel() {
    auto* input = world().System<InputSystem>();
    if (!input) return;
    const Vec2 screen = input->ScreenSize();
    // Converts screen pixels to the 1920-wide layout: on a 960-pixel screen a drag of 10 pixels
    // moves the content 20 units. An unknown width leaves the distance unscaled.
    const float toCanvas = screen.x > 0 ? kReferenceWidth / screen.x : 1;
    const Vec2 p = input->PointerPosition();
    if (input->PointerDown()) {
        // The starting point is stored before any movement is applied, so a new press doesn't make
        // the content jump by the distance from the previous one.
        dragLastX_ = p.x;
        // The arrow keys press the screen's halves: each steps one entry that way.
        if (input->PointerFromKey())
            scrollContentContainerTransform->localPosition.x += p.x < screen.x * 0.5f ? kEntrySpacing : -kEntrySpacing;
        return;
    }
    // A held key does nothing more, so each key press gives one step.
    if (!input->PointerHeld() || input->PointerFromKey()) return;
    scrollContentContainerTransform->localPosition.x += (p.x - dragLastX_) * toCanvas;
    dragLastX_ = p.x;
}

// Fades the panel in or out in a third of a second. It doesn't switch the object on, so whatever
// sets gotItemOpen has to see to that.
void ItemManager::UpdateAwardPanel(float dt) {
    if (!gotItem) return;
    GameObject& o = gotItem->gameObject();
    if (gotItemOpen) {
        if (gotItem->alpha < 1) gotItem->alpha = std::min(1.f, gotItem->alpha + 3 * dt);
    } else if (o.ActiveSelf()) {
        gotItem->alpha -= 3 * dt;
        if (gotItem->alpha <= 0) {
            gotItem->alpha = 0;
            o.SetActive(false);
        }
    }
}

}  // namespace rt
