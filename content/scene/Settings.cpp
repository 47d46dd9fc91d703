#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "ui/MenuToggle.h"

namespace rt {

namespace {

MenuToggle& ToggleRow(World& world, Transform& panel, const char* name, const char* title, const char* key, float y) {
    GameObject& row = UiElement(world, panel, name, {0.5f, 1}, {0.5f, 1}, {0, y}, {640, 110});
    GameObject& label = UiElement(world, row.transform, "Label", {0, 0.5f}, {0, 0.5f}, {40, 0}, {300, 90});
    UiLabel(label, title, 52, TextAlign::Left);

    GameObject& track = UiElement(world, row.transform, "Track", {1, 0.5f}, {0.5f, 0.5f}, {-220, 0}, {110, 52});
    auto& trackImage = track.AddComponent<UiImage>();
    trackImage.color = Color{1, 1, 1, 0.25f};
    GameObject& ball = UiElement(world, track.transform, "Ball", {0.5f, 0.5f}, {0.5f, 0.5f}, {MenuToggle::knobX, 0},
                                 {44, 44});
    auto& ballImage = ball.AddComponent<UiImage>();
    ballImage.color = art::kAccent;
    ballImage.raycastTarget = false;
    GameObject& state = UiElement(world, row.transform, "State", {1, 0.5f}, {1, 0.5f}, {-30, 0}, {120, 90});

    auto& toggle = row.AddComponent<MenuToggle>();
    toggle.stateText = &UiLabel(state, MenuToggle::onText, 44, TextAlign::Right, art::kAccent);
    toggle.ball = &ballImage;
    toggle.playerPrefString = key;
    toggle.startingState = true;
    track.AddComponent<Button>().onClick.AddListener([&toggle] { toggle.OnToggle(); });
    return toggle;
}

}  // namespace

void BuildSettings(SceneParts& p) {
    World& world = p.world;
    GameObject& canvas = world.CreateObject("Settings", p.root);
    canvas.AddComponent<Canvas>().sortingOrder = 20;
    // Active but invisible: the toggles restore their values at start; the menus show the panel.
    GameObject& panel = UiElement(world, canvas.transform, "SettingsPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {720, 540});
    auto& back = panel.AddComponent<UiImage>();
    back.color = Color{0.03f, 0.04f, 0.08f, 0.9f};
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    p.settingsPanel = &group;
    p.soundToggle = &ToggleRow(world, panel.transform, "Sound", "音效", "SoundToggle", -30);
    p.musicToggle = &ToggleRow(world, panel.transform, "Music", "音乐", "MusicToggle", -150);
    p.bloodToggle = &ToggleRow(world, panel.transform, "Blood", "受击效果", "BloodToggle", -270);
    p.weatherToggle = &ToggleRow(world, panel.transform, "Weather", "天气特效", "WeatherToggle", -390);
}

}  // namespace rt
