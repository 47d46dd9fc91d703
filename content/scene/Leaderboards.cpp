/*
 * Builds the leaderboard screen and joins it to the LeaderboardsManager: three ranking tabs, a
 * list scrolled by dragging, dialogs for the name, the title and a version message, and a button
 * on the main menu's tab that opens it all. While building, the parts are stored in the manager
 * passed in; afterwards the controls reach it through Boards() at each press. Rows are not made
 * here: a template is registered and its key handed over with the measures needed to place them.
 * The panel and dialogs start hidden on a canvas that stays active.
 */
#include <memory>

#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "economy/LeaderboardsManager.h"
#include "economy/RankContainer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/MenuManager.h"

namespace rt {

namespace {

// Both the registration key and the value stored in rankContainerTemplate; rows can be made only
// while the two agree.
constexpr const char* kRowTemplate = "Prefabs/RankContainer";
// The screen is laid out at half the reference size, so a 35-unit row reads well.
constexpr Vec2 kReference{960, 540};
// Rows, header and window all take this width, which keeps their columns in line.
constexpr float kListWidth = 800;
// Must stay a whole number of rows, 9 * 35 = 315, for the last visible row not to be cut at the
// window's edge when the list is at its top.
constexpr float kListHeight = 315;  // nine rows
constexpr float kRowHeight = 35;
constexpr Color kPanelColor{0.03f, 0.04f, 0.08f, 0.97f};
constexpr Color kKeyColor{1, 1, 1, 0.12f};

// Asked anew at each press instead of captured, so a control never holds on to a manager that has
// gone. Callers must expect null.
LeaderboardsManager* Boards() { return LeaderboardsManager::instance; }

// A control's action: one of the screen's operations, on the manager of the moment.
auto Call(void (LeaderboardsManager::*operation)()) {
    // Holds just the member pointer, so one helper serves every operation that takes no arguments;
    // those with arguments need a lambda of their own, as the tabs do.
    return [operation] {
        if (Boards()) (Boards()->*operation)();
    };
}

// A button of the screen, its label a little over half its height.
Button& LabelButton(World& world, Transform& parent, const char* name, std::string label, Vec2 anchor,
                    Vec2 position, Vec2 size, std::function<void()> onClick, Color face = kKeyColor,
                    Color ink = Color::White()) {
    // The label's size comes from the height: a tab 44 high gets 24.2, a dialog button 52 high
    // gets 28.6.
    return UiButton(world, parent, name, anchor, position, size, std::move(label), size.y * 0.55f, face, ink,
                    std::move(onClick));
}

// Relies on the child named "Label" that UiButton gives its button.
Text& LabelOf(Button& button) { return *button.transform().Find("Label")->gameObject().GetComponent<Text>(); }

Text& Column(World& world, Transform& row, const char* name, float x, float width, TextAlign align,
             Color color = Color::White()) {
    // Anchor and pivot are both at the left middle, so x is the column's left edge whatever the
    // alignment. The header uses the same function, which is why its titles stand over the row's
    // cells.
    GameObject& o = UiElement(world, row, name, {0, 0.5f}, {0, 0.5f}, {x, 0}, {width, kRowHeight});
    return UiLabel(o, "", 20, align, color);
}

// One row, made inactive; the manager places and fills it.
GameObject& MakeRow(World& world, Transform* parent) {
    GameObject& row = world.CreateObject("RankContainer", parent);
    // Done before any component goes on, so the row is never active while its fields are still
    // unset.
    row.SetActive(false);
    auto& rect = row.AddComponent<RectTransform>();
    // Hung from the parent's top by its centre, a row needs to be half its height down, -17.5, for
    // its upper edge to touch the top.
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {kListWidth, kRowHeight};
    rect.SetAnchoredPosition({0, -kRowHeight / 2});
    auto& c = row.AddComponent<RankContainer>();
    c.image = &row.AddComponent<UiImage>();
    c.image->raycastTarget = false;
    // Left to right the cells must not run into each other: name 100 to 430, shadow belt 430 to
    // 500, belt slot 507 to 583, combo 590 to 680, score 690 to 790, all within the row's 800.
    c.rank = &Column(world, row.transform, "Rank", 12, 90, TextAlign::Left, art::kAccent);
    c.name = &Column(world, row.transform, "Name", 100, 330, TextAlign::Left);
    c.shadowBelt = &Column(world, row.transform, "ShadowBelt", 430, 70, TextAlign::Center);
    // A pale slot, so the black belts of the title records show on the dark panel.
    GameObject& slot =
        UiElement(world, row.transform, "BeltSlot", {0, 0.5f}, {0.5f, 0.5f}, {545, 0}, {76, 28});
    auto& slotImage = slot.AddComponent<UiImage>();
    slotImage.color = Color{1, 1, 1, 0.16f};
    slotImage.raycastTarget = false;
    GameObject& belt = UiElement(world, row.transform, "Belt", {0, 0.5f}, {0.5f, 0.5f}, {545, 0}, {64, 20});
    // The belt lies over the slot with the same centre and is smaller, 64 by 20 in 76 by 28, so a
    // rim of the pale slot stays visible around it.
    c.belt = &belt.AddComponent<UiImage>();
    c.belt->sprite = Picture<art::Belt>();
    c.belt->raycastTarget = false;
    // A child of the belt, so the stripe goes wherever the belt goes and hides with it.
    GameObject& stripe =
        UiElement(world, belt.transform, "Stripe", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 5});
    c.altBelt = &stripe.AddComponent<UiImage>();
    c.altBelt->sprite = Picture<art::BeltStripe>();
    c.altBelt->color = Color::Black();
    c.altBelt->raycastTarget = false;
    c.coinCombo = &Column(world, row.transform, "CoinCombo", 590, 90, TextAlign::Right);
    c.score = &Column(world, row.transform, "Score", 690, 100, TextAlign::Right);
    // Covers 367 to 423, the right end of the name cell, so a long name can run under it. Every
    // row gets one, and the press does not say which row it came from; editTitle lets each row's
    // button be switched.
    c.editTitle = &LabelButton(world, row.transform, "EditTitle", "称号", {0, 0.5f}, {395, 0}, {56, 26},
                               Call(&LeaderboardsManager::OpenTitleMenu), art::kAccent, art::kSilhouette)
                       .gameObject();
    return row;
}

GameObject& Dialog(World& world, Transform& parent, const char* name, Vec2 size) {
    // Centred on the canvas and made inactive at once. The backing image keeps its raycast
    // setting, unlike the purely decorative images.
    GameObject& o = UiElement(world, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    o.SetActive(false);
    o.AddComponent<UiImage>().color = kPanelColor;
    return o;
}

// A dialog's two bottom buttons: leaving at the left, confirming ("确定") at the right.
template <class Leave, class Confirm>
void DialogButtons(World& world, GameObject& dialog, const char* leaveLabel, Leave&& leave,
                   Confirm&& confirm) {
    // With centres at -110 and 110 and a width of 180, the buttons span -200 to -20 and 20 to 200,
    // which leaves 40 between them.
    LabelButton(world, dialog.transform, "Leave", leaveLabel, {0.5f, 0}, {-110, 40}, {180, 52},
                std::forward<Leave>(leave));
    LabelButton(world, dialog.transform, "Confirm", "确定", {0.5f, 0}, {110, 40}, {180, 52},
                std::forward<Confirm>(confirm), art::kAccent, art::kSilhouette);
}

void BuildList(World& world, Transform& panel, LeaderboardsManager& m) {
    // The whole list is placed from this height. The window starts at 155 - 18 = 137, just under
    // the header's lower edge at 140, and ends at 137 - 315 = -178, above the panel's bottom
    // buttons, whose tops are at -192.
    const float headerY = 155;
    struct Heading {
        const char* text;
        float x, width;
        TextAlign align;
    };
    // Repeats the x and width of the cells in MakeRow, so a column moved there must be moved here
    // too. The third title is 150 wide because it stands over two cells, the shadow belt and the
    // belt.
    const Heading headings[] = {{"排名", 12, 90, TextAlign::Left},
                                {"名字", 100, 330, TextAlign::Left},
                                {"段位", 430, 150, TextAlign::Center},
                                {"连击", 590, 90, TextAlign::Right},
                                {"分数", 690, 100, TextAlign::Right}};
    GameObject& header =
        UiElement(world, panel, "Header", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, headerY}, {kListWidth, 30});
    for (const Heading& h : headings)
        Column(world, header.transform, h.text, h.x, h.width, h.align, Color{1, 1, 1, 0.5f}).text = h.text;

    // The window: dragging it scrolls the bounds, which carry the content and its rows.
    GameObject& window = UiElement(world, panel, "Window", {0.5f, 0.5f}, {0.5f, 1}, {0, headerY - 18},
                                   {kListWidth, kListHeight});
    // Almost invisible, but it gives the drag a surface to land on across the whole window,
    // including where there are no rows.
    auto& windowImage = window.AddComponent<UiImage>();
    windowImage.color = Color{1, 1, 1, 0.03f};
    auto& drag = window.AddComponent<Button>();
    // Without a target graphic the button has nothing to tint, so the list does not change colour
    // while it is dragged.
    drag.targetGraphic = nullptr;
    drag.onDrag.AddListener([](const UiPointer& p) {
        // The movement is measured in canvas units, the same as the rows, so the list keeps pace
        // with the pointer at any screen size.
        if (Boards()) Boards()->Scroll(p.canvasDelta.y);
    });
    // As large as the window and hung from the same top edge, so the unscrolled position is zero.
    GameObject& bounds = UiElement(world, window.transform, "ScrollStopper", {0.5f, 1}, {0.5f, 1}, {0, 0},
                                   {kListWidth, kListHeight});
    // Height 0 because there are no rows yet. Its pivot is the top edge, so a change of height
    // extends it downward and leaves the first row in place.
    GameObject& content =
        UiElement(world, bounds.transform, "Content", {0.5f, 1}, {0.5f, 1}, {0, 0}, {kListWidth, 0});
    m.scrollStopper = bounds.GetComponent<RectTransform>();
    m.contentHolder = content.GetComponent<RectTransform>();
    // The manager works with the very measures the window and rows were built with; separate
    // numbers there could drift away from what is on screen.
    m.viewportHeight = kListHeight;
    m.itemHeight = kRowHeight;
    world.RegisterTemplate(kRowTemplate,
                           [](World& w, Transform* parent) -> GameObject& { return MakeRow(w, parent); });
    m.rankContainerTemplate = kRowTemplate;
}

void BuildTabs(World& world, Transform& panel, LeaderboardsManager& m) {
    // The position in this array is also the argument of UpdateRankings and decides which of the
    // three text fields a label goes to. A new order here has to be followed in both.
    const char* labels[] = {"段位", "最高连击", "最高分数"};
    Text* tabs[3] = {};
    // The tabs stand at x = -220, 0 and 220, each 200 wide, so 20 apart. The index is captured by
    // value, because the loop variable is gone by the time of a press.
    for (int i = 0; i < 3; ++i)
        tabs[i] = &LabelOf(LabelButton(world, panel, "Tab", labels[i], {0.5f, 0.5f},
                                       {-220.f + 220.f * i, 212}, {200, 44}, [i] {
                                           if (Boards()) Boards()->UpdateRankings(i);
                                       }));
    m.ranking1Text = tabs[0];
    m.ranking2Text = tabs[1];
    m.ranking3Text = tabs[2];
    // The manager's typeText is a Text, so the current key is kept in a real label made too small
    // and too transparent to be seen. It starts as "score".
    GameObject& type = UiElement(world, panel, "Type", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    m.typeText = &UiLabel(type, "score", 1, TextAlign::Center, Color{1, 1, 1, 0});  // the key, not shown
}

// An on-screen keyboard: letters go to TypeLetter, DEL to DeleteLetter and the confirm button to
// RegisterName. None of the keys writes the field itself; its Text is handed to the manager as
// nameInputText.
void BuildNameDialog(World& world, Transform& canvas, LeaderboardsManager& m) {
    GameObject& dialog = Dialog(world, canvas, "NameDialog", {620, 400});
    m.nameContainer = &dialog;
    UiLabel(UiElement(world, dialog.transform, "Heading", {0.5f, 1}, {0.5f, 1}, {0, -12}, {600, 40}),
            "输入名字", 26, TextAlign::Center, art::kAccent);
    // The field ends 110 below the dialog's top and the error line starts at 114, so a message
    // appears directly under what was typed.
    GameObject& field =
        UiElement(world, dialog.transform, "Input", {0.5f, 1}, {0.5f, 1}, {0, -60}, {420, 50});
    field.AddComponent<UiImage>().color = Color{1, 1, 1, 0.1f};
    GameObject& input = world.CreateObject("Text", &field.transform);
    input.AddComponent<RectTransform>().Stretch();
    m.nameInputText = &UiLabel(input, "", 30, TextAlign::Center);
    m.nameErrorText =
        &UiLabel(UiElement(world, dialog.transform, "Error", {0.5f, 1}, {0.5f, 1}, {0, -114}, {600, 26}), "",
                 18, TextAlign::Center, Color{1, 0.4f, 0.35f, 1});

    // Letters only, as the names allow; the case key switches what the letter keys type.
    auto upper = std::make_shared<bool>(true);
    const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    for (int r = 0; r < 3; ++r) {
        std::string_view keys = rows[r];
        // Centres each row on the dialog. Keys are 54 apart, so ten keys start at -(10 - 1) * 27 =
        // -243 and end at 243, nine start at -216 and seven at -162.
        const float left = -(static_cast<float>(keys.size()) - 1) * 27;
        for (size_t k = 0; k < keys.size(); ++k) {
            // Each closure copies its letter and a share of `upper`. All of them see the same
            // flag, which lives on after this function returns because the closures keep it.
            const char letter = keys[k];
            LabelButton(world, dialog.transform, "Key", std::string(1, letter), {0.5f, 0.5f},
                        {left + 54.f * static_cast<float>(k), 30.f - 54.f * static_cast<float>(r)}, {48, 46},
                        [letter, upper] {
                            // The lower-case letter keeps its distance from 'A': 'Q' is 16 further
                            // on, and 16 after 'a' is 'q'. That holds because the rows contain
                            // nothing but capitals. The keys' own faces stay in capitals either
                            // way.
                            if (Boards())
                                Boards()->TypeLetter(*upper ? letter : static_cast<char>(letter - 'A' + 'a'));
                        });
        }
    }
    // Created with an empty action because the real one changes the button's label, which exists
    // only once the button does; the listener is added below.
    Button& caseKey =
        LabelButton(world, dialog.transform, "Case", "ABC", {0.5f, 0.5f}, {-246, -78}, {90, 46}, [] {});
    Text& caseLabel = LabelOf(caseKey);
    // The label is a child of the key whose listener refers to it, so the reference is good for as
    // long as the key can be pressed.
    caseKey.onClick.AddListener([upper, &caseLabel] {
        *upper = !*upper;
        // Shows the case that the next letter will have, after the flag has been turned over.
        caseLabel.text = *upper ? "ABC" : "abc";
    });
    // Mirrors the case key on the other side of the bottom row. That row's seven keys reach only
    // from -186 to 186, so both 90-wide keys fit beside it.
    LabelButton(world, dialog.transform, "Delete", "DEL", {0.5f, 0.5f}, {246, -78}, {90, 46},
                Call(&LeaderboardsManager::DeleteLetter));
    // Cancelling only hides the dialog and does not tell the manager, so nothing here clears what
    // was typed. Confirming leaves it to RegisterName whether the dialog closes.
    DialogButtons(
        world, dialog, "取消", [&dialog] { dialog.SetActive(false); },
        Call(&LeaderboardsManager::RegisterName));
}

// Both bottom buttons go through the manager here, unlike the name dialog, whose cancel button
// hides it directly.
void BuildTitleMenu(World& world, Transform& canvas, LeaderboardsManager& m) {
    GameObject& menu = Dialog(world, canvas, "TitleMenu", {560, 260});
    m.titleMenu = &menu;
    UiLabel(UiElement(world, menu.transform, "Heading", {0.5f, 1}, {0.5f, 1}, {0, -14}, {540, 40}),
            "称号挑战", 26, TextAlign::Center, art::kAccent);
    UiLabel(UiElement(world, menu.transform, "Prompt", {0.5f, 1}, {0.5f, 1}, {0, -62}, {540, 30}),
            "挑战者将面对你现在的武器和帽子", 20, TextAlign::Center);
    // A plain line of text with no control on it; the choice it shows has to be written by the
    // manager.
    m.titleDropdown =
        &UiLabel(UiElement(world, menu.transform, "Choice", {0.5f, 1}, {0.5f, 1}, {0, -104}, {540, 34}), "",
                 24, TextAlign::Center);
    // The wait sign of this dialog alone, apart from the full-screen loading cover that the
    // ItemManager holds.
    GameObject& loading =
        UiElement(world, menu.transform, "Loading", {0.5f, 1}, {0.5f, 1}, {0, -140}, {540, 28});
    UiLabel(loading, "...", 24, TextAlign::Center, art::kAccent);
    loading.SetActive(false);
    m.loadingObject = &loading;
    DialogButtons(world, menu, "关闭", Call(&LeaderboardsManager::CloseTitleMenu),
                  Call(&LeaderboardsManager::PickTitle));
}

// A message with a single way out. Its text is empty until the manager writes it, and the same
// manager closes it.
void BuildVersionPopup(World& world, Transform& canvas, LeaderboardsManager& m) {
    GameObject& popup = Dialog(world, canvas, "VersionPopup", {600, 240});
    m.wrongVersionPopup = &popup;
    m.versionPopText =
        &UiLabel(UiElement(world, popup.transform, "Text", {0.5f, 1}, {0.5f, 1}, {0, -20}, {580, 120}), "",
                 28, TextAlign::Center);
    LabelButton(world, popup.transform, "Ok", "OK", {0.5f, 0}, {0, 40}, {200, 56},
                Call(&LeaderboardsManager::CloseVersionPopup), art::kAccent, art::kSilhouette);
}

}  // namespace

void BuildLeaderboards(SceneParts& p) {
    World& world = p.world;
    LeaderboardsManager& m = *p.leaderboards;
    GameObject& root = UiCanvas(world, p.root, "Leaderboards", 25);
    // Set before anything is placed, since all the sizes below are meant for 960 by 540. On a 1920
    // by 1080 screen each unit counts double, so a 35-unit row is 70 high and the 860 by 500 panel
    // fills most of the screen.
    root.GetComponent<Canvas>()->referenceResolution = kReference;

    GameObject& panel =
        UiElement(world, root.transform, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 500});
    panel.AddComponent<UiImage>().color = kPanelColor;
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0;
    // The panel is closed in three ways: inactive, transparent and deaf to input. Opening it has
    // to undo each of them, and menuCanvas gives the manager the group for the last two.
    group.interactable = group.blocksRaycasts = false;
    panel.SetActive(false);
    m.menuCanvas = &group;
    BuildTabs(world, panel.transform, m);
    BuildList(world, panel.transform, m);
    // These two stand on the panel's bottom edge at the same offsets as a dialog's buttons, and
    // hide with the panel.
    LabelButton(world, panel.transform, "Name", "改名", {0.5f, 0}, {-110, 34}, {180, 48},
                Call(&LeaderboardsManager::ShowNameDialog));
    LabelButton(world, panel.transform, "Close", "关闭", {0.5f, 0}, {110, 34}, {180, 48},
                Call(&LeaderboardsManager::Close));
    // The dialogs hang from the canvas, not from the panel, so they do not share its alpha or its
    // input switch, and being made later they lie over it. Hiding the panel therefore does not
    // hide an open dialog.
    BuildNameDialog(world, root.transform, m);
    BuildTitleMenu(world, root.transform, m);
    BuildVersionPopup(world, root.transform, m);

    // The way in: the main menu's tab, which closes the menu and opens the screen.
    if (p.leaderboardsTab) {
        // Uses UiButton directly, because LabelButton would make the label 130 * 0.55 = 71.5
        // instead of 60. The tab belongs to the main menu, so these sizes do not follow the 960 by
        // 540 layout.
        UiButton(world, *p.leaderboardsTab, "OpenLeaderboards", {0.5f, 0}, {0, 130}, {520, 130}, "查看排行榜",
                 60, art::kAccent, art::kSilhouette, [] {
                     // Each manager is checked on its own, so the boards still open when there is
                     // no menu to close.
                     if (MenuManager::instance) MenuManager::instance->Close();
                     if (Boards()) Boards()->Open();
                 });
        // Hung from the tab's top while the button is hung from its bottom, so the space between
        // them takes up any change in the tab's height.
        GameObject& note =
            UiElement(world, *p.leaderboardsTab, "Note", {0.5f, 1}, {0.5f, 1}, {0, -230}, {1300, 260});
        UiLabel(
            note,
            "段位、最高连击和最高分数的世界排名\n每局结束后自动上传你的成绩\n最高段位的玩家获得 Zorvane 称号",
            40, TextAlign::Center, Color{0.78f, 0.8f, 0.86f, 1});
    }
}

}  // namespace rt
