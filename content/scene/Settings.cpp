/*
 * Fills the settings tab with two columns: toggles on the left, the host's entries and a support
 * mail line on the right. BuildSettings makes the five toggle rows first and keeps a pointer to
 * each in SceneParts for other builders, then adds the right column. Both columns take their
 * heights from RowY, so a row number means the same height on either side. BuildWeather copies the
 * weather toggle's pointer, so the settings have to be built before the weather.
 */
#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "platform/ADManager.h"
#include "platform/HostPage.h"
#include "ui/MenuToggle.h"

namespace rt {

namespace {

constexpr float kRowHeight = 104;
constexpr float kFirstRowY = -150;  // below the tab row
constexpr float kColumnX = 340;     // toggles left of the centre, the host's pages right of it
constexpr Color kEntryColor{1, 1, 1, 0.12f};

// Gives the top edge of a row, measured down from the top of the tab: row 0 is at -150, row 4 at
// -150 - 4 * 104 = -566.
float RowY(int row) { return kFirstRowY - kRowHeight * static_cast<float>(row); }

MenuToggle& ToggleRow(World& world, Transform& panel, const char* name, const char* title, const char* key,
                      bool startingState, int row) {
    GameObject& o = UiElement(world, panel, name, {0.5f, 1}, {0.5f, 1}, {-kColumnX, RowY(row)}, {640, 96});
    GameObject& label = UiElement(world, o.transform, "Label", {0, 0.5f}, {0, 0.5f}, {40, 0}, {300, 90});
    UiLabel(label, title, 48, TextAlign::Left);

    // Across the 640 wide row, the label covers 40 to 340, the track 365 to 475 and the state text
    // 490 to 610, so none overlap.
    GameObject& track = UiElement(world, o.transform, "Track", {1, 0.5f}, {0.5f, 0.5f}, {-220, 0}, {110, 52});
    auto& trackImage = track.AddComponent<UiImage>();
    trackImage.color = Color{1, 1, 1, 0.25f};
    GameObject& ball = UiElement(world, track.transform, "Ball", {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {MenuToggle::knobX, 0}, {44, 44});
    auto& ballImage = ball.AddComponent<UiImage>();
    ballImage.color = art::kAccent;
    // The ball lies over the track, which carries the button, so it must not take the press
    // itself.
    ballImage.raycastTarget = false;
    GameObject& state = UiElement(world, o.transform, "State", {1, 0.5f}, {1, 0.5f}, {-30, 0}, {120, 90});

    auto& toggle = o.AddComponent<MenuToggle>();
    toggle.stateText = &UiLabel(state, MenuToggle::onText, 44, TextAlign::Right, art::kAccent);
    toggle.ball = &ballImage;
    toggle.playerPrefString = key;
    toggle.startingState = startingState;
    auto& button = track.AddComponent<Button>();
    AddTapSound(button);
    // The toggle is captured by reference; it sits on the row object, the parent of the track that
    // holds this button.
    button.onClick.AddListener([&toggle] { toggle.OnToggle(); });
    return toggle;
}

// An entry of the host's: it asks the host when the tab opens and hides itself if not offered.
template <class Page>
void HostPageRow(World& world, Transform& panel, const char* name, const char* label, int row) {
    // UiButton places by the centre while the toggle rows hang by their top edge; the extra 48 is
    // half their height of 96, which lines the two columns up. The handler is empty, so the press
    // itself only plays the tap sound here.
    Button& button = UiButton(world, panel, name, {0.5f, 1}, {kColumnX, RowY(row) - 48}, {560, 84}, label, 40,
                              kEntryColor, Color::White(), [] {});
    button.gameObject().AddComponent<Page>();
}

void BuildHostPages(World& world, Transform& panel) {
    UiButton(world, panel, "Exit", {0.5f, 1}, {kColumnX, RowY(0) - 48}, {560, 84}, "退出游戏", 40,
             kEntryColor, Color::White(), [&world] { ADManager::Get(world).ExitGame(); });
    HostPageRow<PolicyManager>(world, panel, "Policy", "隐私政策", 1);
    HostPageRow<MoreGameManager>(world, panel, "MoreGames", "更多游戏", 2);
    HostPageRow<ZhuxiaoManager>(world, panel, "DeleteAccount", "注销账号", 3);
    // Placed with a top pivot, as the toggle rows are, so it needs no shift of 48. The text starts
    // empty and EmailManager gets a pointer to it.
    GameObject& mail =
        UiElement(world, panel, "SupportMail", {0.5f, 1}, {0.5f, 1}, {kColumnX, RowY(4)}, {620, 96});
    auto& mailText = UiLabel(mail, "", 34, TextAlign::Center, Color{0.78f, 0.8f, 0.86f, 1});
    mail.AddComponent<EmailManager>().EmailNum = &mailText;
}

}  // namespace

void BuildSettings(SceneParts& p) {
    World& world = p.world;
    Transform& tab = *p.settingsTab;
    p.soundToggle = &ToggleRow(world, tab, "SoundSetting", "音效", "SoundToggle", true, 0);
    p.musicToggle = &ToggleRow(world, tab, "MusicSetting", "音乐", "MusicToggle", true, 1);
    p.bloodToggle = &ToggleRow(world, tab, "BloodSetting", "受击效果", "BloodToggle", true, 2);
    p.weatherToggle = &ToggleRow(world, tab, "WeatherSetting", "天气特效", "WeatherToggle", true, 3);
    // Off until the game offers them with the second item box.
    p.notifToggle = &ToggleRow(world, tab, "NotificationsSetting", "通知", "NotifToggle", false, 4);
    BuildHostPages(world, tab);
}

}  // namespace rt
