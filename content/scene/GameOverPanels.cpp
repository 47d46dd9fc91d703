/*
 * Builds the offers shown on the menu panel after a run: a gift card at the left, a video offer or
 * tip in the middle, a chest or exam retry at the right, and a separate loading cover. The
 * builders store pointers in the MonetizationManager they are given, while the buttons look the
 * manager up again when pressed. Everything is hidden at the end, so nothing appears until it is
 * switched on through those pointers. The menu must be built first, since the row hangs from it.
 */
#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "economy/ItemManager.h"
#include "economy/MonetizationManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

namespace rt {

namespace {

// Cards 480 wide at x = -510, 0 and 510 leave gaps of 30, and the outer edges at 510 + 240 = 750
// fill the 1500-wide row exactly. Change the width, the offsets and the row together.
constexpr Vec2 kCardSize{480, 240};
constexpr Color kCardColor{0.03f, 0.04f, 0.08f, 0.85f};
constexpr Color kMuted{0.78f, 0.8f, 0.86f, 1};

// A null title leaves the heading out; the middle card uses that because its tip brings a heading
// of its own.
GameObject& Card(World& world, Transform& row, const char* name, float x, const char* title) {
    GameObject& card = UiElement(world, row, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, kCardSize);
    auto& back = card.AddComponent<UiImage>();
    back.color = kCardColor;
    back.raycastTarget = false;
    if (title) {
        GameObject& heading = UiElement(world, card.transform, "Title", {0.5f, 1}, {0.5f, 1}, {0, -14}, {440, 60});
        UiLabel(heading, title, 44, TextAlign::Center, art::kAccent);
    }
    return card;
}

// An accent button whose label is the text the manager writes.
Text& ActionButton(World& world, Transform& card, const char* name, Vec2 at, const char* label,
                   void (MonetizationManager::*action)()) {
    // The closure holds only the member pointer and finds the manager at the press, so a press
    // while there is no manager does nothing.
    Button& button = UiButton(world, card, name, {0.5f, 0.5f}, at, {440, 90}, label, 36, art::kAccent,
                              art::kSilhouette, [action] {
                                  if (MonetizationManager::instance)
                                      (MonetizationManager::instance->*action)();
                              });
    // Depends on UiButton giving the button a child named "Label" with a Text on it; a new name
    // there breaks the lookup.
    return *button.transform().Find("Label")->gameObject().GetComponent<Text>();
}

Text& Note(World& world, Transform& card, const char* name, Vec2 at, const char* text) {
    GameObject& o = UiElement(world, card, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {460, 80});
    return UiLabel(o, text, 34, TextAlign::Center, kMuted);
}

void BuildGiftCard(World& world, Transform& row, MonetizationManager& money) {
    GameObject& card = Card(world, row, "GiftOffer", -510, "免费礼物");
    money.giftClaim = &ActionButton(world, card.transform, "Claim", {0, -30}, "领取礼物",
                                    &MonetizationManager::OnClaimPressed);
    // Shares its place with the claim button, so it starts hidden and the two must be switched in
    // turn.
    money.giftNotReady = &Note(world, card.transform, "NotReady", {0, -30}, "下个礼物将在 0h 1m 获得");
    money.giftNotReady->gameObject().SetActive(false);
    money.giftObject = &card;
}

void BuildVideoSlot(World& world, Transform& row, MonetizationManager& money) {
    // The video offer and the tip share the middle card: the tip shows when no video is offered.
    GameObject& slot = Card(world, row, "VideoSlot", 0, nullptr);
    money.watchToWin = &ActionButton(world, slot.transform, "Watch", {0, 0}, "观看视频: +50 金币",
                                     &MonetizationManager::OnWatchPressed);
    // The tip is a child of the slot and as large as the card, so it can show only while the slot
    // itself is active. Hiding adObject hides the video button and the tip together.
    GameObject& tip = UiElement(world, slot.transform, "Tip", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCardSize);
    GameObject& heading = UiElement(world, tip.transform, "Title", {0.5f, 1}, {0.5f, 1}, {0, -14}, {440, 60});
    UiLabel(heading, "小提示", 44, TextAlign::Center, art::kAccent);
    GameObject& tipLine = UiElement(world, tip.transform, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {440, 130});
    money.tipText = &UiLabel(tipLine, "连续收集金币\n可以打出连击", 34, TextAlign::Center, kMuted);
    money.tipObject = &tip;
    money.adObject = &slot;
}

void BuildItemCard(World& world, Transform& row, MonetizationManager& money) {
    GameObject& card = Card(world, row, "ItemOffer", 510, "宝箱");
    money.coinClaim = &ActionButton(world, card.transform, "Claim", {0, -30}, "打开宝箱 200 金币",
                                    &MonetizationManager::OnClaimWithCoinPressed);
    money.coinNotReady = &Note(world, card.transform, "NotReady", {0, -30}, "花费:200金币复活");
    money.coinNotReady->gameObject().SetActive(false);

    // After a failed exam the card offers the retry, with the belt being fought for.
    money.beltExam = &ActionButton(world, card.transform, "Retry", {0, -30}, "再试一次 200 金币",
                                   &MonetizationManager::OnBeltExamAgainPressed);
    // beltExam is the button's label, so its parent is the button itself. The belt picture hangs
    // from that button too, and switching it off takes label, button and belt away at once.
    Transform& retry = *money.beltExam->transform().Parent();
    // The images take raw pointers from get(), so these statics hold the sprites for the rest of
    // the program; as plain locals they could be freed when the function returns.
    static const auto belt = art::Belt();
    static const auto stripe = art::BeltStripe();
    GameObject& beltObject = UiElement(world, retry, "Belt", {0.5f, 1}, {0.5f, 0}, {0, 12}, {180, 76});
    auto& beltImage = beltObject.AddComponent<UiImage>();
    beltImage.sprite = belt.get();
    beltImage.raycastTarget = false;
    GameObject& stripeObject = UiElement(world, beltObject.transform, "Stripe", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 15},
                                         {180, 10});
    auto& stripeImage = stripeObject.AddComponent<UiImage>();
    stripeImage.sprite = stripe.get();
    stripeImage.color = Color::Black();
    stripeImage.raycastTarget = false;
    money.beltImage = &beltImage;
    money.beltAltImage = &stripeImage;
    retry.gameObject().SetActive(false);
    money.itemObject = &card;
}

// Over everything while something is on its way (the video's reward).
GameObject& BuildLoading(SceneParts& p) {
    // Sorting order 90 is above the 0, 10, 15 and 25 of the HUD, the menus, the item menu and the
    // leaderboards.
    GameObject& canvas = UiCanvas(p.world, p.root, "Loading", 90);
    GameObject& cover = UiFill(p.world, canvas.transform, "Cover");
    cover.AddComponent<UiImage>().color = Color{0, 0, 0, 0.6f};
    GameObject& label =
        UiElement(p.world, cover.transform, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 120});
    UiLabel(label, "加载中…", 64, TextAlign::Center, art::kAccent);
    canvas.SetActive(false);
    return canvas;
}

}  // namespace

void BuildGameOverPanels(SceneParts& p) {
    World& world = p.world;
    MonetizationManager& money = *p.money;
    // On the menu panel, so they come and go with its game-over states; high up on the screen,
    // clear of the fighter.
    Transform& menu = p.menu->transform();
    // The row's lower edge sits 360 above the top of the menu panel. With the panel open at y = 40
    // and 300 high, its top is at 340, so the row spans 700 to 940 on a 1080-high screen.
    GameObject& row = UiElement(world, menu, "GameOverOffers", {0.5f, 1}, {0.5f, 0}, {0, 360}, {1500, 240});
    BuildGiftCard(world, row.transform, money);
    BuildVideoSlot(world, row.transform, money);
    BuildItemCard(world, row.transform, money);
    // Inactive objects stay in the world, so the manager's pointers to them and to their labels
    // remain good. tipObject needs its own call, or it would come up with the slot.
    for (GameObject* panel : {money.giftObject, money.adObject, money.itemObject, money.tipObject})
        panel->SetActive(false);
    // The cover goes to the ItemManager, not to the manager that owns the offers.
    p.items->loadingObject = &BuildLoading(p);
}

}  // namespace rt
