/*
 * Builds the four tutorial lessons and the two tap hints on a canvas of their own, and hands them
 * to the tutorial manager. Lessons 0 and 1 teach a single strike with two text steps and an arrow;
 * lessons 2 and 3 teach a two-strike move with words beside a pair of animated figures. The panels
 * and hints are created inactive and the panels also fully transparent, so nothing shows until the
 * manager brings it up. The manager must already exist in SceneParts.
 */
#include <memory>
#include <string>

#include "content/art/SceneArt.h"
#include "content/art/Shapes.h"
#include "content/scene/FighterData.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "story/Tutorial.h"
#include "story/TutorialManager.h"
#include "ui/UiSkeleton.h"

namespace rt {

namespace {

constexpr Color kPanelColor{0.03f, 0.04f, 0.08f, 0.78f};
constexpr Color kRedEnemy{0.95f, 0.28f, 0.22f, 1};
constexpr Color kGreenEnemy{0.35f, 0.9f, 0.4f, 1};
// Under the train, where nothing of the fight is drawn.
constexpr Vec2 kPanelSize{1500, 300};

// An arrowhead pointing to `side` (+1 right, -1 left), 100 units tall.
const Sprite* Arrow(int side) {
    // Both sprites are made once and owned here for the rest of the program, so the raw pointer
    // returned stays valid for the images that use it. The left arrow is the right one with its x
    // values negated. They are white, and the colour comes from the image that shows them.
    static const std::shared_ptr<const Sprite> arrows[2] = {
        [] {
            Sprite s;
            AddPolygon(s, {{0, 0}, {0.7f, 0.5f}, {0, 1}, {0.18f, 0.5f}}, Color::White());
            return Finish(std::move(s));
        }(),
        [] {
            Sprite s;
            AddPolygon(s, {{0, 0}, {-0.18f, 0.5f}, {0, 1}, {-0.7f, 0.5f}}, Color::White());
            return Finish(std::move(s));
        }()};
    return arrows[side > 0 ? 0 : 1].get();
}

void AddArrow(World& world, Transform& parent, int side, Vec2 at, float height, Color color) {
    // The arrow's outline is 0.7 wide for a height of 1, so the element keeps that ratio: a height
    // of 170 gives a width of 119.
    GameObject& o = UiElement(world, parent, "Arrow", {0.5f, 0.5f}, {0.5f, 0.5f}, at, {height * 0.7f, height});
    auto& image = o.AddComponent<UiImage>();
    image.sprite = Arrow(side);
    image.color = color;
    image.raycastTarget = false;
}

GameObject& Panel(World& world, Transform& canvas, int id) {
    // The name is a temporary string that lasts only to the end of this statement.
    GameObject& panel = UiElement(world, canvas, ("Lesson" + std::to_string(id)).c_str(), {0.5f, 0}, {0.5f, 0},
                                  {0, 30}, kPanelSize);
    auto& back = panel.AddComponent<UiImage>();
    back.color = kPanelColor;
    back.raycastTarget = false;
    panel.SetActive(false);  // the manager's fade activates it
    return panel;
}

// One picture of lessons 0 and 1: a line of text and an arrow to the side of the enemy.
GameObject& Step(World& world, Transform& panel, const char* name, const char* line1, const char* line2, int side) {
    GameObject& step = UiElement(world, panel, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPanelSize);
    // The text moves 80 units away from the arrow's side. For side +1 it spans -630 to 470, while
    // the arrow, centred at 600 and 119 wide, starts at about 540, so they stay apart inside the
    // panel's half width of 750.
    GameObject& top = UiElement(world, step.transform, "Line1", {0.5f, 0.5f}, {0.5f, 0.5f}, {-side * 80.f, 50},
                                {1100, 100});
    UiLabel(top, line1, 64, TextAlign::Center);
    GameObject& bottom = UiElement(world, step.transform, "Line2", {0.5f, 0.5f}, {0.5f, 0.5f}, {-side * 80.f, -60},
                                   {1100, 80});
    UiLabel(bottom, line2, 46, TextAlign::Center, art::kAccent);
    AddArrow(world, step.transform, side, {side * 600.f, 0}, 170, art::kAccent);
    return step;
}

SkeletonAnimation& Figure(SceneParts& p, Transform& stage, const char* name, Color color) {
    GameObject& o = UiElement(p.world, stage, name, {0.5f, 0}, {0.5f, 0}, {0, 30}, {10, 10});
    // Uses the fighter data already in SceneParts if there is any; otherwise it calls the loader.
    // The loaded data is not put back in SceneParts, so the next figure would call the loader
    // again.
    auto& rig = o.AddComponent<SkeletonAnimation>(p.fighterData ? p.fighterData : LoadFighterData(p.assetsDir));
    auto& figure = o.AddComponent<UiSkeleton>();
    figure.unitsPerBone = 95;
    figure.color = color;
    o.transform.localScale = {1.2f, 1.2f, 0.6f};
    return rig;
}

Tutorial& BuildOneStrikeLesson(SceneParts& p, Transform& canvas, int id) {
    World& world = p.world;
    // Lesson 0 is the enemy from the right, lesson 1 the one from the left; the sign picks the
    // texts, the text offset and the arrow together.
    const int side = id == 0 ? 1 : -1;
    GameObject& panel = Panel(world, canvas, id);
    auto& lesson = panel.AddComponent<Tutorial>();
    lesson.id = id;
    lesson.canvasGroup = &panel.AddComponent<CanvasGroup>();
    lesson.canvasGroup->alpha = 0;
    lesson.step1 = &Step(world, panel.transform, "Step1", side > 0 ? "敌人从右边冲过来了" : "敌人从左边冲过来了",
                         "等它进入攻击范围", side);
    lesson.step2 = &Step(world, panel.transform, "Step2", side > 0 ? "点击屏幕右半边" : "点击屏幕左半边",
                         side > 0 ? "向右出击，击倒敌人" : "向左出击，击倒敌人", side);
    // Both steps fill the same area of the panel, so only the first may be active at the start.
    lesson.step2->SetActive(false);
    return lesson;
}

// Id 2 is the red enemy, struck twice on the same side; any other id gets the green one's words
// and colour, struck right and then left.
Tutorial& BuildTwoStrikeLesson(SceneParts& p, Transform& canvas, int id) {
    World& world = p.world;
    GameObject& panel = Panel(world, canvas, id);
    auto& lesson = panel.AddComponent<Tutorial>();
    lesson.id = id;
    lesson.canvasGroup = &panel.AddComponent<CanvasGroup>();
    lesson.canvasGroup->alpha = 0;
    // The words on the left half of the panel, the picture of the move on the right.
    GameObject& title = UiElement(world, panel.transform, "Title", {0, 0.5f}, {0, 0.5f}, {50, 50}, {700, 90});
    UiLabel(title, id == 2 ? "红色敌人会躲开第一击" : "绿色敌人会闪到你身后", 58, TextAlign::Left,
            id == 2 ? kRedEnemy : kGreenEnemy);
    GameObject& how = UiElement(world, panel.transform, "How", {0, 0.5f}, {0, 0.5f}, {50, -50}, {700, 70});
    UiLabel(how, id == 2 ? "它退回来时，再点击同一侧" : "先点击右侧，再点击左侧", 44, TextAlign::Left,
            art::kAccent);
    // The stage hangs from the panel's right edge and covers 750 to 1450 of its 1500 units. The
    // title ends at 50 + 700 = 750, so words and picture meet without overlapping.
    GameObject& stage = UiElement(world, panel.transform, "Stage", {1, 0}, {0.5f, 0}, {-400, 0}, {700, 300});
    // The floor line covers heights 28 to 33, around the 30 at which Figure places both figures.
    GameObject& floor = UiElement(world, stage.transform, "Floor", {0.5f, 0}, {0.5f, 0}, {75, 28}, {640, 5});
    auto& line = floor.AddComponent<UiImage>();
    line.color = Color{1, 1, 1, 0.35f};
    line.raycastTarget = false;
    lesson.playerRig = &Figure(p, stage.transform, "PlayerFigure", Color{0.9f, 0.92f, 0.96f, 1});
    lesson.enemyRig = &Figure(p, stage.transform, "EnemyFigure", id == 2 ? kRedEnemy : kGreenEnemy);
    // Comes last, once the id, the group and both rigs are set.
    lesson.ChangeState(0);
    return lesson;
}

// A hint over one screen half: "点击" with an arrow towards that half's edge.
Text& TapHint(World& world, Transform& canvas, int side) {
    // Anchored at a quarter or three quarters of the canvas width, the middle of the half to be
    // tapped, so it stays there at any screen width.
    GameObject& hint = UiElement(world, canvas, side > 0 ? "TapRight" : "TapLeft", {side > 0 ? 0.75f : 0.25f, 0.83f},
                                 {0.5f, 0.5f}, {0, 0}, {520, 170});
    Text& label = UiLabel(hint, "点击", 110, TextAlign::Center, art::kAccent);
    AddArrow(world, hint.transform, side, {side * 250.f, 0}, 140, art::kAccent);
    hint.SetActive(false);
    // The label is on the hint object itself, not on a child, so the manager can reach and
    // activate the whole hint through it.
    return label;
}

}  // namespace

void BuildTutorial(SceneParts& p) {
    World& world = p.world;
    GameObject& canvasObject = world.CreateObject("Tutorial", p.root);
    canvasObject.AddComponent<Canvas>().sortingOrder = 5;
    Transform& canvas = canvasObject.transform;
    TutorialManager& manager = *p.tutorialManager;
    // The braces are evaluated left to right, so the lessons are created in order and each one's
    // place in the list equals its id.
    manager.tutorials = {&BuildOneStrikeLesson(p, canvas, 0), &BuildOneStrikeLesson(p, canvas, 1),
                         &BuildTwoStrikeLesson(p, canvas, 2), &BuildTwoStrikeLesson(p, canvas, 3)};
    manager.tapLeft = &TapHint(world, canvas, -1);
    manager.tapRight = &TapHint(world, canvas, 1);
}

}  // namespace rt
