/*
 * Builds the main menu: a dimmed full-screen layer holding one window, with a row of three tab
 * buttons and a content panel for each. The buttons look up the menu manager when pressed, so it
 * need not exist while the menu is built. Panels, tab transforms and the canvas group go into the
 * shared scene parts, from which BuildPauseMenu copies the group and panels to the manager, so
 * this builder has to run first. The equipment tab is filled here, the other two are left empty.
 * p.menu must already be set, as the opening button hangs under it.
 */
#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "economy/ItemManager.h"
#include "economy/MonetizationManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/util/TextAppend.h"
#include "platform/ADManager.h"
#include "ui/MenuItemPanel.h"
#include "ui/MenuManager.h"

namespace rt {

namespace {

constexpr Vec2 kWindowSize{1500, 880};
constexpr Color kWindowColor{0.03f, 0.04f, 0.08f, 1};
constexpr Color kQuietFace{1, 1, 1, 0.14f};
constexpr float kTabSpacing = 320;

void OpenMenu() {
    if (MenuManager::instance) MenuManager::instance->Open();
}

// A tab: its title in the tab row, which switches to it, and its content filling the window.
MenuItemPanel& Tab(World& world, Transform& window, Transform& tabRow, const char* title, int index) {
    GameObject& content = UiFill(world, window, title);
    auto& group = HiddenGroup(content);
    // Centres the row on index 1: indices 0, 1 and 2 give x = -320, 0 and 320. Buttons 280 wide at
    // this spacing leave gaps of 40.
    const float x = kTabSpacing * (static_cast<float>(index) - 1);
    Button& button = UiButton(world, tabRow, "Tab", {0.5f, 0.5f}, {x, 0}, {280, 90}, title, 52,
                              Color{1, 1, 1, 0}, Color{1, 1, 1, MenuItemPanel::kClosedTitleAlpha}, [index] {
                                  if (MenuManager::instance) MenuManager::instance->ChangePanel(index);
                              });
    auto& panel = content.AddComponent<MenuItemPanel>();
    panel.canvasGroup = &group;
    // The lookup is not checked, so the button must have a child named "Label" that carries the
    // Text.
    panel.titleText = button.transform().Find("Label")->gameObject().GetComponent<Text>();
    return panel;
}

// The balance on the equipment tab, written when it changes.
class CoinBalance final : public Component {
public:
    Text* text = nullptr;

    void Update() override {
        const int coins = MonetizationManager::instance ? MonetizationManager::instance->coins : 0;
        // With no text set, this leaves before shown_ is stored, so the balance is still written
        // once a text arrives.
        if (!text || coins == shown_) return;
        shown_ = coins;
        line_.assign("金币: ");
        AppendInt(line_, coins);
        text->text = line_;
    }

private:
    // Differs from a balance of 0, so the first update writes the line even for a player without
    // coins.
    int shown_ = -1;
    std::string line_;
};

void BuildItemsTab(World& world, Transform& tab) {
    UiButton(world, tab, "OpenItems", {0.5f, 0}, {0, 130}, {520, 130}, "试穿装备", 60, art::kAccent,
             art::kSilhouette, [] {
                 // Closes this menu before the equipment menu opens. Each manager is checked on
                 // its own, so a missing one does not hold back the other.
                 if (MenuManager::instance) MenuManager::instance->Close();
                 if (ItemManager::instance) ItemManager::instance->OpenItemMenu();
             });
    GameObject& balance = UiElement(world, tab, "Balance", {0.5f, 1}, {0.5f, 1}, {0, -170}, {1200, 90});
    balance.AddComponent<CoinBalance>().text =
        &UiLabel(balance, "金币: 0", 60, TextAlign::Center, art::kAccent);
    GameObject& note = UiElement(world, tab, "Note", {0.5f, 1}, {0.5f, 1}, {0, -290}, {1300, 200});
    UiLabel(note,
            "击倒敌人后车顶会出现金币，连续收集打出连击\n游戏结束后可以领取免费礼物或观看视频获得金币\n"
            "金币可以开宝箱、重考段位和跳过任务",
            38, TextAlign::Center, Color{0.78f, 0.8f, 0.86f, 1});
}

}  // namespace

void BuildMainMenu(SceneParts& p) {
    World& world = p.world;
    GameObject& canvas = UiCanvas(world, p.root, "MainMenu", 50);
    // Active but invisible at start, so the settings inside restore their values before any
    // manager reads them; the menu switches itself off once it finds itself closed.
    GameObject& menu = UiFill(world, canvas.transform, "Menu");
    auto& menuGroup = HiddenGroup(menu);
    auto& dim = menu.AddComponent<UiImage>();
    dim.color = Color{0, 0, 0, 0.5f};  // catches the presses meant for the scene behind
    GameObject& window =
        UiElement(world, menu.transform, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kWindowSize);
    window.AddComponent<UiImage>().color = kWindowColor;
    GameObject& tabRow =
        UiElement(world, window.transform, "Tabs", {0.5f, 1}, {0.5f, 1}, {0, -20}, {1100, 100});

    p.menuCanvas = &menuGroup;
    // The position in this list must equal the index passed to Tab, since the button sends that
    // index to ChangePanel and the lines below pick the tabs by position.
    p.menuPanels = {&Tab(world, window.transform, tabRow.transform, "设置", 0),
                    &Tab(world, window.transform, tabRow.transform, "统计", 1),
                    &Tab(world, window.transform, tabRow.transform, "装备", 2)};
    p.settingsTab = &p.menuPanels[0]->transform();
    p.statisticsTab = &p.menuPanels[1]->transform();
    p.itemsTab = &p.menuPanels[2]->transform();
    BuildItemsTab(world, *p.itemsTab);

    UiButton(world, window.transform, "Close", {1, 1}, {-110, -70}, {170, 76}, "关闭", 40, kQuietFace,
             Color::White(), [&world] {
                 // The world is captured by reference, so it must outlive this button.
                 ADManager::Get(world).ShowCtrl();
                 if (MenuManager::instance) MenuManager::instance->Close();
             });
    // The way in: right of the play button, beyond the belt of a waiting exam.
    UiButton(world, p.menu->transform(), "MenuButton", {0.5f, 0.5f}, {700, -20}, {220, 110}, "菜单", 52,
             kQuietFace, Color::White(), OpenMenu);
}

}  // namespace rt
