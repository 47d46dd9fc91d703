/*
 * Checks how a button turns pointer input into events, from a scripted tap or key press through
 * the input and UI systems to the button's listeners. The listeners append entries such as
 * "ok.click" to one log, which the tests compare or count after stepping the world. Input is
 * scheduled by frame number, so it has to be scripted before the frames that play it are run. The
 * fixture's screen makes one canvas unit equal to one pixel, and one test halves it.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace rt {

namespace {

using Log = std::vector<std::string>;

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        auto owned = std::make_unique<ScriptedInputSource>();
        // The plain pointer is taken before the move, which leaves the unique_ptr empty. The input
        // system owns the source from then on.
        script = owned.get();
        world.AddSystem(std::make_unique<InputSystem>(std::move(owned))).SetScreenSize({1920, 1080});
        ui = &world.AddSystem(std::make_unique<UiSystem>());
    }

    Canvas& MakeCanvas(const char* name, int order) {
        auto& c = world.CreateObject(name).AddComponent<Canvas>();
        c.sortingOrder = order;
        return c;
    }
    // A 200 x 100 button centred at (x, y) in canvas units (= pixels at 1920 x 1080).
    Button& MakeButton(const std::string& name, Canvas& canvas, Vec2 at) {
        GameObject& o = world.CreateObject(name, &canvas.transform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchor({0, 0}, {200, 100});
        rt.pivot = {0.5f, 0.5f};
        rt.SetAnchoredPosition(at);
        o.AddComponent<UiImage>();
        auto& b = o.AddComponent<Button>();
        // The name is captured by value because the listeners outlive this call, while the event
        // names are literals and need no copy. onDrag is not logged, so a test that needs it adds
        // its own listener.
        auto note = [this, name](const char* what) { return [this, name, what](const UiPointer&) { log.push_back(name + "." + what); }; };
        b.onPointerEnter.AddListener(note("enter"));
        b.onPointerExit.AddListener(note("exit"));
        b.onPointerDown.AddListener(note("down"));
        b.onPointerUp.AddListener(note("up"));
        b.onBeginDrag.AddListener(note("beginDrag"));
        b.onEndDrag.AddListener(note("endDrag"));
        b.onClick.AddListener([this, name] { log.push_back(name + ".click"); });
        return b;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }

    World world;
    ScriptedInputSource* script = nullptr;
    UiSystem* ui = nullptr;
    Log log;
};

TEST_F(ButtonTest, TapGivesEnterDownUpClickThenExit) {
    Canvas& canvas = MakeCanvas("canvas", 0);
    MakeButton("ok", canvas, {500, 500});
    // The button covers x 400 to 600 and y 450 to 550, so a point 10 off its centre is well
    // inside.
    script->Tap(2, 510, 490, 2);
    Run(5);
    EXPECT_EQ(log, (Log{"ok.enter", "ok.down", "ok.up", "ok.click", "ok.exit"}));
}

TEST_F(ButtonTest, ReleaseOutsideIsNoClick) {
    Canvas& canvas = MakeCanvas("canvas", 0);
    MakeButton("ok", canvas, {500, 500});
    script->Press(2, 500, 500);
    // x = 1500 is far outside the button, yet the button that took the press still gets the up and
    // the end of the drag. Only the click is withheld.
    script->Move(3, 1500, 500);
    script->Release(4, 1500, 500);
    Run(5);
    EXPECT_EQ(log, (Log{"ok.enter", "ok.down", "ok.exit", "ok.beginDrag", "ok.up", "ok.endDrag"}));
}

TEST_F(ButtonTest, DragReportsDeltasInCanvasUnitsAndDoesNotClick) {
    world.System<InputSystem>()->SetScreenSize({960, 540});  // half the reference: 2 units a pixel
    Canvas& canvas = MakeCanvas("canvas", 0);
    // On this smaller screen the centre at 500 units lies at pixel 250, which is where the press
    // goes.
    Button& strip = MakeButton("strip", canvas, {500, 500});
    Vec2 total;
    // The pointer travels 30 pixels across and 2 down in two moves, which at 2 units a pixel sums
    // to 60 and 4.
    strip.onDrag.AddListener([&](const UiPointer& p) { total += p.canvasDelta; });
    script->Press(2, 250, 250);
    script->Move(3, 270, 250);
    script->Move(4, 280, 252);
    script->Release(5, 280, 252);
    Run(6);
    EXPECT_NEAR(total.x, 60, 1e-4f);
    EXPECT_NEAR(total.y, 4, 1e-4f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "strip.click"), 0);
}

TEST_F(ButtonTest, TopMostWins) {
    // The names tell which button is made first, not which one wins: in the second case "lower"
    // sits on the canvas with order 5 and beats order 1. With a shared canvas upperOrder is not
    // used.
    struct Case {
        const char* name;
        int lowerOrder, upperOrder;
        bool sameCanvas;
        std::string winner;
    };
    // The later sibling and the higher canvas order are on top.
    const Case cases[] = {
        {"later sibling", 0, 0, true, "upper"},
        {"higher canvas", 5, 1, false, "lower"},
        {"equal canvases, later one", 0, 0, false, "upper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Canvas& a = MakeCanvas("a", c.lowerOrder);
        Canvas& b = c.sameCanvas ? a : MakeCanvas("b", c.upperOrder);
        MakeButton("lower", a, {500, 500});
        // This one covers x 450 to 650 and the other 400 to 600, so the tap at 520 lies on both.
        MakeButton("upper", b, {550, 500});
        // The world keeps running from case to case, so the tap's frame is counted from the
        // current one.
        int64_t at = world.clock.frameCount + 1;
        script->Tap(at, 520, 500, 1);
        Run(3);
        EXPECT_EQ(std::count(log.begin(), log.end(), c.winner + ".click"), 1);
        // Five entries are one full enter, down, up, click and exit. With the winner's click among
        // them, there is no room for events on the covered button.
        EXPECT_EQ(log.size(), 5u);
        world.Destroy(a.gameObject());
        // With a shared canvas b is the same object as a, which has just been destroyed.
        if (!c.sameCanvas) world.Destroy(b.gameObject());
        Run(1);
    }
}

TEST_F(ButtonTest, GroupsSwitchOffInteractionAndRaycasts) {
    Canvas& canvas = MakeCanvas("canvas", 0);
    Button& ok = MakeButton("ok", canvas, {500, 500});
    // The group sits on the canvas and not on the button, so this also checks that it reaches the
    // objects below it.
    auto& group = canvas.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    script->Tap(2, 500, 500, 1);
    Run(4);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ok.IsInteractable());

    // A blocking image above the button takes the press; with blocksRaycasts off it passes.
    group.interactable = true;
    GameObject& cover = world.CreateObject("cover", &canvas.transform());
    // Stretched over the canvas and created after the button, so it lies on top at the tapped
    // point.
    cover.AddComponent<RectTransform>().Stretch();
    auto& coverGroup = cover.AddComponent<CanvasGroup>();
    cover.AddComponent<UiImage>();
    script->Tap(world.clock.frameCount + 1, 500, 500, 1);
    Run(3);
    EXPECT_TRUE(log.empty());
    coverGroup.blocksRaycasts = false;
    script->Tap(world.clock.frameCount + 1, 500, 500, 1);
    Run(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ok.click"), 1);
}

TEST_F(ButtonTest, KeyPressesAreNotInterfacePresses) {
    Canvas& canvas = MakeCanvas("canvas", 0);
    MakeButton("left", canvas, {480, 540});  // under the left quarter's key press point
    // The button's centre is a quarter of 1920 across and half of 1080 down, so a press treated as
    // a pointer there would fill the log.
    script->SideTap(2, -1);
    Run(4);
    EXPECT_TRUE(log.empty());
}

}  // namespace

}  // namespace rt
