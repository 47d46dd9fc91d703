// The speech bubble, the tip box and the game-over hints.
#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "story/DialogManager.h"
#include "story/GameOverTipManager.h"
#include "story/TipManager.h"
#include "ui/RelativeText.h"

namespace rt {

namespace {

constexpr Color kBoxColor{0.03f, 0.04f, 0.08f, 0.9f};
constexpr Color kEdgeColor{art::kAccent.r, art::kAccent.g, art::kAccent.b, 0.9f};
constexpr float kEdge = 6;

// The box's object is drawn at half size: its background measures twice the text plus a
// margin, and the text inside is drawn at twice the size again, so it reads at its own size.
template <class Box>
Box& BuildBox(World& world, Transform& canvas, const char* name, Vec2 anchor, Vec2 pivot, Vec2 at,
              float fontSize) {
    GameObject& root = UiElement(world, canvas, name, anchor, pivot, at, {250, 250});
    root.transform.localScale = {0.5f, 0.5f, 1};
    auto& group = root.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    GameObject& edge = UiElement(world, root.transform, "Edge", pivot, pivot, {0, 0}, {250, 250});
    edge.AddComponent<UiImage>().color = kEdgeColor;
    GameObject& back = UiElement(world, edge.transform, "Back", {0, 0}, {0, 0}, {kEdge, kEdge}, {0, 0});
    auto& backRect = *back.GetComponent<RectTransform>();
    backRect.anchorMax = {1, 1};
    backRect.sizeDelta = {-2 * kEdge, -2 * kEdge};
    back.AddComponent<UiImage>().color = kBoxColor;
    GameObject& label =
        UiElement(world, edge.transform, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    label.transform.localScale = {2, 2, 1};
    Text& text = UiLabel(label, "", fontSize, TextAlign::Left);
    text.verticalAlignment = TextVerticalAlign::Top;
    text.fitToContent = true;
    auto& box = root.AddComponent<Box>();
    box.canvas = &group;
    box.textBox = &text;
    box.container = edge.GetComponent<RectTransform>();
    for (auto* image : {edge.GetComponent<UiImage>(), back.GetComponent<UiImage>()})
        image->raycastTarget = false;
    return box;
}

}  // namespace

void BuildStoryBoxes(SceneParts& p) {
    World& world = p.world;
    GameObject& canvas = UiCanvas(world, p.root, "StoryText", 5);

    // The bubble's pivot is its bottom centre, set above the speaker's head.
    auto& dialog =
        BuildBox<DialogManager>(world, canvas.transform, "SpeechBubble", {0, 0}, {0.5f, 0}, {0, 0}, 30);
    auto& follow = dialog.gameObject().AddComponent<RelativeText>();
    follow.offset = {0, 40, 0};
    follow.fullChase = true;
    dialog.relativeText = &follow;

    // The tip box sits at the top left, where the score line shows only once the fight is on,
    // clear of the bubbles over the fighters.
    BuildBox<TipManager>(world, canvas.transform, "TipBox", {0, 1}, {0, 1}, {48, -36}, 40);

    world.CreateObject("GameOverTips", p.root).AddComponent<GameOverTipManager>();
}

}  // namespace rt
