// The item menu: a carousel of weapons or hats along the bottom of the screen, the chosen
// item's name over it, and the button on the main menu that opens it.
#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "economy/ItemManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace rt {

namespace {

// The key under which the entry is registered, and the one given to the manager as
// scrollItemTemplate; both must be the same string.
constexpr const char* kEntryTemplate = "Prefabs/ScrollItem";
constexpr Color kStripColor{0.03f, 0.04f, 0.08f, 0.8f};
constexpr Color kMuted{0.78f, 0.8f, 0.86f, 1};
constexpr float kContentScale = 2.2f;  // the ring's 100 units between entries, on screen
// The two scales multiply: a picture box of 40 units shows as 40 * 2 * 2.2 = 176, which fits
// inside the slot's inner square of 198.
constexpr float kPictureScale = 2;     // pictures are drawn at a quarter (a fifth for hats) of this

void RegisterEntryTemplate(World& world) {
    // Captures nothing and works only from its arguments, so entries can be made long after the
    // build has returned.
    world.RegisterTemplate(kEntryTemplate, [](World& w, Transform* parent) -> GameObject& {
        // An entry of 90 units becomes 90 * 2.2 = 198 under the content's scale, the same as the
        // slot's inner square. The CanvasGroup lets presses pass through the entry.
        GameObject& entry = UiElement(w, *parent, "ScrollItem", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
        entry.AddComponent<CanvasGroup>().blocksRaycasts = false;
        GameObject& picture =
            UiElement(w, entry.transform, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
        picture.transform.localScale = {kPictureScale, kPictureScale, 1};
        picture.AddComponent<UiImage>().raycastTarget = false;
        return entry;
    });
}

// Makes an empty line hung from the bottom centre and writes its Text into `out`, a field of the
// manager, which fills it later. The box is 1.4 times the font size high: 89.6 for a size of 64.
void Label(World& world, Transform& parent, const char* name, Vec2 at, float size, Color color, Text*& out) {
    GameObject& o = UiElement(world, parent, name, {0.5f, 0}, {0.5f, 0.5f}, at, {1400, size * 1.4f});
    out = &UiLabel(o, "", size, TextAlign::Center, color);
}

void BuildMenuButton(SceneParts& p) {
    // On the main menu, left of play, opposite the belt indicator.
    UiButton(p.world, p.menu->transform(), "Items", {-420, -20}, {240, 150}, "装备", kMuted, art::kSilhouette,
             [] {
                 if (ItemManager::instance) ItemManager::instance->OpenItemMenu();
             });
}

}  // namespace

// Builds the closed item menu and fills the manager's pointers to it. Has to run after
// BuildInterface, because it uses p.menu without a check and takes the score labels from the HUD.
void BuildItemMenu(SceneParts& p) {
    World& world = p.world;
    ItemManager& items = *p.items;
    RegisterEntryTemplate(world);
    items.scrollItemTemplate = kEntryTemplate;

    GameObject& canvas = UiCanvas(world, p.root, "ItemMenu", 15);
    GameObject& menu =
        UiElement(world, canvas.transform, "ItemsMenu", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    // The group lets the whole menu fade as one through itemsMenuCanvas. Closed, the menu is both
    // at alpha 0 and inactive, so an opening has to undo both.
    auto& group = menu.AddComponent<CanvasGroup>();
    group.alpha = 0;
    items.itemsMenuCanvas = &group;
    Transform& m = menu.transform;

    GameObject& strip = UiElement(world, m, "Carousel", {0.5f, 0}, {0.5f, 0}, {0, 40}, {1920, 240});
    auto& band = strip.AddComponent<UiImage>();
    band.color = kStripColor;
    band.raycastTarget = false;
    // The centre slot, an accent frame under the entries: what sits in it is worn by the fighter.
    GameObject& slot =
        UiElement(world, strip.transform, "Slot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {210, 210});
    auto& frame = slot.AddComponent<UiImage>();
    frame.color = art::kAccent;
    frame.raycastTarget = false;
    // Laid over the accent square to leave only its rim: (210 - 198) / 2 = 6 units on each side.
    GameObject& hole =
        UiElement(world, slot.transform, "Inside", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {198, 198});
    auto& inside = hole.AddComponent<UiImage>();
    inside.color = kStripColor;
    inside.raycastTarget = false;

    // Only an origin for the entries: they hang from its centre, so its own size of 10 hardly
    // matters, while its scale enlarges both the entries and the distances between them.
    GameObject& content =
        UiElement(world, strip.transform, "Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    content.transform.localScale = {kContentScale, kContentScale, 1};
    items.scrollContentContainerTransform = &content.transform;

    // The strip ends 280 above the screen's bottom. The type line, 56 high around 330, begins at
    // 302, and the name stands above it.
    Label(world, m, "Name", {0, 400}, 64, art::kAccent, items.scrollItemName);
    Label(world, m, "Type", {0, 330}, 40, kMuted, items.scrollItemType);
    GameObject& count = UiElement(world, m, "Count", {1, 1}, {1, 1}, {-48, -40}, {400, 70});
    items.itemCountText = &UiLabel(count, "", 48, TextAlign::Right, kMuted);

    // The text is a child of the backing, so switching this object shows or hides both.
    GameObject& locked = UiElement(world, m, "Locked", {0.5f, 0}, {0.5f, 0.5f}, {0, 560}, {900, 90});
    auto& lockedBack = locked.AddComponent<UiImage>();
    lockedBack.color = kStripColor;
    lockedBack.raycastTarget = false;
    GameObject& lockedLine =
        UiElement(world, locked.transform, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 90});
    items.lockedText = &UiLabel(lockedLine, "", 44, TextAlign::Center, Color::White());
    locked.SetActive(false);

    items.continueButton =
        &UiButton(world, m, "Continue", {620, -200}, {360, 120}, "继续", art::kAccent, art::kSilhouette, [] {
            if (ItemManager::instance) ItemManager::instance->CloseItemMenu();
        });
    // Hidden on its own besides the menu, so making the menu active does not bring the button up
    // with it.
    items.continueButton->SetActive(false);
    // Weapons and hats share one place on the screen, so showing both would lay one over the
    // other. The argument picks the list: 1 from the weapons button, 2 from the hats button.
    items.weaponsButton =
        &UiButton(world, m, "Weapons", {-620, -200}, {300, 110}, "武器", kMuted, art::kSilhouette, [] {
            if (ItemManager::instance) ItemManager::instance->InstantiateItemScroller(1);
        });
    items.hatsButton =
        &UiButton(world, m, "Hats", {-620, -200}, {300, 110}, "帽子", kMuted, art::kSilhouette, [] {
            if (ItemManager::instance) ItemManager::instance->InstantiateItemScroller(2);
        });
    menu.SetActive(false);

    // The score line fades with the runs: its two labels move into a group of their own under
    // the HUD canvas.
    if (p.pointsText && p.coinsText && p.pointsText->transform().Parent()) {
        Transform& hud = *p.pointsText->transform().Parent();
        // Stretched over the HUD, the group has the same rectangle as the labels' old parent.
        // Their corner anchors and offsets, kept by passing false to SetParent, therefore put them
        // where they were. The warning about unsaved progress stays outside and does not fade.
        GameObject& score = world.CreateObject("Score", &hud);
        score.AddComponent<RectTransform>().Stretch();
        items.scoreCanvas = &score.AddComponent<CanvasGroup>();
        p.pointsText->transform().SetParent(&score.transform, false);
        p.coinsText->transform().SetParent(&score.transform, false);
    }
    BuildMenuButton(p);
}

}  // namespace rt
