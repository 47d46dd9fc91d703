/*
 * Drives the menu, the pause, the fall's screenshot and the opening fade through a simulated game
 * world. Most tests share a fixture that brings a returning player to the menu; they then press
 * buttons or send input events, step the world and read what the menus show and which host methods
 * were called. Menu fades and the resume countdown run on real time, so they go on while timeScale
 * is 0. An event sent through the fixture takes effect only in the next step, which is why a step
 * follows it before anything is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/SceneManager.h"
#include "economy/ItemManager.h"
#include "economy/LeaderboardsManager.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "story/MissionManager.h"
#include "story/StoryManager.h"
#include "story/TutorialManager.h"
#include "tests/scene/GameWorld.h"
#include "ui/MenuItemPanel.h"
#include "ui/MenuManager.h"
#include "ui/ScreenshotManager.h"

namespace rt {

namespace {

// These helpers dereference unchecked, so they hold only while a GameWorld is up. The blur belongs
// to the menu manager but also serves the leaderboard screen.
MenuManager& Menus() { return *MenuManager::instance; }
SceneManager& Scene() { return *SceneManager::instance; }
Blur& TheBlur() { return *Menus().blur; }

// A returning player in the menu, the train arrived.
struct InTheMenu : testing::Test {
    GameWorld g{GameWorld::ReturningPlayer};
    // A second is well past the train's arrival, so StartGame is accepted from the first line of a
    // test.
    void SetUp() override { g.StepSeconds(1); }

    void StartRun() {
        Scene().StartGame();
        // Waits out the half second after the start of a run in which taps are not yet accepted.
        g.StepSeconds(0.6);
    }
    // Stamps the event with the number of the coming frame, so the next Step reads it.
    void Send(InputEventType type) { g.Input().Send(g.NextFrame(), SignalEvent(type)); }
    const std::vector<std::string>& HostCalls() {
        // The cast is unchecked and relies on the test world running on a DesktopHost, which
        // records the names of the methods called on it.
        return static_cast<DesktopHost&>(g.world.System<HostSystem>()->host()).Calls();
    }
    // Looks for the name anywhere in the record, so it tells neither how often nor in what order
    // methods were called.
    bool Called(const char* method) {
        const auto& calls = HostCalls();
        return std::find(calls.begin(), calls.end(), method) != calls.end();
    }
    // The countdown's text as a player sees it: empty when it is not shown.
    std::string Countdown() {
        // Asks for activity in the whole hierarchy, because the text can be active itself and
        // still be hidden by an inactive parent.
        Text* t = Menus().pauseCountdownText;
        return t->gameObject().ActiveInHierarchy() ? t->text : "";
    }
};

}  // namespace

TEST_F(InTheMenu, TheMenuFadesInOverHalfARealSecondEvenWithTimeStopped) {
    g.world.clock.timeScale = 0;
    Menus().Open();
    EXPECT_TRUE(Called("ShowYS"));
    // Half of the half-second fade: alpha is near 0.5 of 1 and the blur near 5 of 10. The
    // tolerances allow for where the frames fall.
    g.StepSeconds(0.25);
    EXPECT_NEAR(Menus().menuCanvas->alpha, 0.5f, 0.05f);
    EXPECT_NEAR(TheBlur().blurSize, 5.f, 0.5f);
    EXPECT_TRUE(TheBlur().enabled);
    g.StepSeconds(0.3);
    EXPECT_EQ(Menus().menuCanvas->alpha, 1.f);
    EXPECT_EQ(TheBlur().blurSize, 10.f);
    EXPECT_TRUE(Menus().menuCanvas->interactable);

    // The first tab is open; switching shows another and dims the first title.
    EXPECT_TRUE(Menus().panels[0]->isOpen);
    Menus().ChangePanel(2);
    g.world.clock.timeScale = 1;
    g.StepSeconds(1);
    EXPECT_FALSE(Menus().panels[0]->canvasGroup->gameObject().ActiveSelf());
    EXPECT_EQ(Menus().panels[2]->canvasGroup->alpha, 1.f);
    EXPECT_NEAR(Menus().panels[0]->titleText->color.a, MenuItemPanel::kClosedTitleAlpha, 1e-6f);
    EXPECT_EQ(Menus().panels[2]->titleText->color.a, 1.f);

    // Closing runs the fade the other way, and at its end the canvas is inactive and the blur is
    // off with its size back at 0.
    g.world.Find("Close")->GetComponent<Button>()->Submit();
    EXPECT_TRUE(Called("ShowCtrl"));
    g.StepSeconds(0.6);
    EXPECT_FALSE(Menus().menuCanvas->gameObject().ActiveSelf());
    EXPECT_FALSE(TheBlur().enabled);
    EXPECT_EQ(TheBlur().blurSize, 0.f);
}

TEST_F(InTheMenu, ClosingTheMenuWhileTheLeaderboardIsOpenKeepsTheBlur) {
    Menus().Open();
    g.StepSeconds(0.6);
    // The flag is set directly, without opening the screen, so that Close alone decides about the
    // blur. It has to be set before Close.
    LeaderboardsManager::instance->isOpen = true;
    Menus().Close();
    g.StepSeconds(1);
    EXPECT_TRUE(TheBlur().enabled);
    EXPECT_EQ(TheBlur().blurSize, 10.f);
}

TEST_F(InTheMenu, ResumingCountsThreeTwoOneOnRealTimeThenPlays) {
    StartRun();
    Menus().Pause();
    EXPECT_TRUE(Called("ShowPause"));
    EXPECT_EQ(g.world.clock.timeScale, 0.f);
    g.StepSeconds(2);
    EXPECT_TRUE(Menus().pauseMenuCanvasGroup->gameObject().ActiveSelf());
    EXPECT_EQ(Menus().pauseMenuCanvasGroup->alpha, 1.f);
    // The missions show in white with their skip buttons.
    MissionManager& missions = *MissionManager::instance;
    EXPECT_EQ(missions.missionTexts[0]->color, Color::White());
    EXPECT_TRUE(missions.missionColliders[0]->ActiveSelf());
    EXPECT_EQ(missions.missionCanvases[0]->alpha, 1.f);

    Menus().Unpause();
    // Taken while the game is frozen, so it can be compared once the countdown is over.
    const double gameTime = g.world.clock.time;
    for (const char* shown : {"3", "2", "1"}) {
        // Reads in the middle of each second, at 0.5, 1.5 and 2.5 s, where a frame more or less
        // cannot change the digit.
        g.StepSeconds(0.5);
        EXPECT_EQ(Countdown(), shown);
        EXPECT_EQ(g.world.clock.timeScale, 0.f);
        g.StepSeconds(0.5);
    }
    // One more frame gets past the end of the third second, where the text goes and time runs
    // again. That little game time is covered by the tolerance of 0.05 below.
    g.Step();
    EXPECT_EQ(Countdown(), "");
    EXPECT_EQ(g.world.clock.timeScale, 1.f);
    EXPECT_NEAR(g.world.clock.time, gameTime, 0.05) << "game time stood still for the three seconds";
    EXPECT_FALSE(missions.missionColliders[0]->ActiveSelf());
    EXPECT_EQ(missions.missionTexts[0]->color, Color::Black());
}

// The refused cases come first and the accepted one last, because a pause that slipped through
// would leave isPaused set for the checks after it.
TEST_F(InTheMenu, LosingFocusPausesARunButNotTheMenuOrAnExamsOpening) {
    Send(InputEventType::FocusLost);
    g.Step();
    EXPECT_FALSE(Menus().isPaused) << "no run";

    // The tutorial's lessons freeze the game and read every tap themselves.
    TutorialManager::instance->tutorialIndex = 2;
    StartRun();
    Send(InputEventType::FocusLost);
    g.Step();
    EXPECT_FALSE(Menus().isPaused) << "a lesson";
    EXPECT_FALSE(Menus().PauseAllowed());
    // Takes the tutorial out of its lessons, which would otherwise go on blocking the pause in the
    // cases that follow.
    TutorialManager::instance->tutorialIndex = 5;

    // A story run before its opening has ended, then after.
    Scene().gameStarted = true;
    // A started run that is not endless is a story run; here introCompleted alone decides whether
    // it may be paused.
    Scene().isEndless = false;
    StoryManager::instance->introCompleted = false;
    Send(InputEventType::FocusLost);
    g.Step();
    EXPECT_FALSE(Menus().isPaused) << "the exam's opening";
    StoryManager::instance->introCompleted = true;
    // Going to the background pauses just as losing focus does.
    Send(InputEventType::Background);
    g.Step();
    EXPECT_TRUE(Menus().isPaused);
    EXPECT_EQ(g.world.clock.timeScale, 0.f);
}

// One key has three effects depending on the state: it closes an open menu, pauses a run, and
// resumes a paused one. In the menu it must not leave a pause behind.
TEST_F(InTheMenu, EscPausesARunResumesItAndOtherwiseClosesTheMenu) {
    Menus().Open();
    g.Step();
    Send(InputEventType::Pause);
    g.Step();
    EXPECT_FALSE(Menus().isOpen);
    EXPECT_FALSE(Menus().isPaused);

    StartRun();
    Send(InputEventType::Pause);
    g.Step();
    EXPECT_TRUE(Menus().isPaused);
    Send(InputEventType::Pause);
    g.Step();
    // Resuming clears isPaused at once, but the game is not running yet: isCounting covers the
    // three seconds in between.
    EXPECT_FALSE(Menus().isPaused);
    EXPECT_TRUE(Menus().isCounting);
}

TEST_F(InTheMenu, TheEquipmentTabOpensTheItemMenuWhichEscCloses) {
    Menus().Open();
    Menus().ChangePanel(2);
    g.StepSeconds(0.6);
    GameObject* open = g.world.Find("OpenItems");
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->ActiveInHierarchy());
    // Submit acts within the call, so the swap from the menu to the item menu is visible without a
    // step.
    open->GetComponent<Button>()->Submit();
    EXPECT_FALSE(Menus().isOpen);
    EXPECT_TRUE(ItemManager::instance->itemMenuOpen);
    g.StepSeconds(0.5);
    Send(InputEventType::Pause);
    g.Step();
    EXPECT_FALSE(ItemManager::instance->itemMenuOpen);
}

TEST_F(InTheMenu, ThePlayButtonAsksTheHostAndStartsTheRun) {
    GameObject* play = g.world.Find("Play");
    ASSERT_NE(play, nullptr);
    play->GetComponent<Button>()->Submit();
    EXPECT_TRUE(Called("ShowStartGame"));
    EXPECT_TRUE(Scene().gameStarted);
}

// The width is half the screen, the height four fifths of that, and the rest is split evenly. For
// 1080 by 1920 that gives 540 by 432, with x = (1080 - 540) / 2 = 270 and y = (1920 - 432) / 2 =
// 744. Landscape screens follow the same rule.
TEST(Screenshot, TheCaptureIsHalfTheScreenWideAtFiveToFourCentred) {
    struct Case {
        int width, height;
        ScreenshotManager::CaptureRect rect;
    };
    const Case cases[] = {{1080, 1920, {270, 744, 540, 432}},
                          {1920, 1080, {480, 156, 960, 768}},
                          {1280, 720, {320, 104, 640, 512}}};
    for (const Case& c : cases) {
        const auto r = ScreenshotManager::CaptureRectFor(c.width, c.height);
        EXPECT_EQ(r.x, c.rect.x) << c.width;
        EXPECT_EQ(r.y, c.rect.y) << c.width;
        EXPECT_EQ(r.w, c.rect.w) << c.width;
        EXPECT_EQ(r.h, c.rect.h) << c.width;
    }
}

TEST_F(InTheMenu, TheFallIsCapturedAndShownOnTheGameOverScreen) {
    StartRun();
    ScreenshotManager& shots = *ScreenshotManager::instance;
    // The call only puts up the texts that belong in the picture; the capture comes with the next
    // frame, after which they are hidden again. The texts have to be checked before that step.
    shots.TakeScreenShot(false);
    EXPECT_TRUE(shots.screenshotItems->ActiveSelf());
    EXPECT_EQ(shots.beltText->text, "NO BELT");
    EXPECT_EQ(shots.scoreText->text, "0");
    g.Step();
    EXPECT_EQ(shots.capturesTaken, 1);
    EXPECT_NE(shots.tex, 0u);
    EXPECT_FALSE(shots.screenshotItems->ActiveSelf());
    EXPECT_FALSE(shots.ssThumbnail->gameObject().ActiveSelf()) << "not during the run";
    // The picture exists since the capture, but the thumbnail waits for the run to be over.
    Scene().GameOver(true);
    g.Step();
    EXPECT_TRUE(shots.ssThumbnail->gameObject().ActiveSelf());
    EXPECT_EQ(shots.ssThumbnail->texture, shots.tex);

    // After a won exam the texts are left empty and a new picture replaces the thumbnail.
    StoryManager::instance->level = 3;
    shots.TakeScreenShot(true);
    EXPECT_EQ(shots.beltText->text, "");
    g.Step();
    EXPECT_EQ(shots.capturesTaken, 2);
    EXPECT_EQ(shots.ssThumbnail->texture, shots.tex);
}

TEST(Opening, TheSceneOpensFromBlackWithNothingUnderTheFaderSentUntilItLetsLightThrough) {
    GameWorld g{GameWorld::ReturningPlayer};
    RenderBackend& screen = g.world.System<RenderSystem>()->Backend();
    Image image;
    for (int frame = 1; frame <= 2; ++frame) {  // the fader still shows fully black
        g.Step();
        EXPECT_EQ(screen.drawCallsThisFrame, 0) << frame;
        // Stops the test if nothing could be read, since the next line indexes into the pixels.
        // One pixel is enough there because the frame had no draw calls.
        ASSERT_TRUE(screen.ReadPixels(image));
        EXPECT_EQ(image.rgba[0] + image.rgba[1] + image.rgba[2], 0) << frame;
    }
    // The third frame is the first in which the fader lets light through, so the scene behind it
    // has to be drawn from here on.
    g.Step();
    EXPECT_GT(screen.trianglesThisFrame, 100);
    g.StepSeconds(2);  // opened: the world and the menus are drawn as ever
    EXPECT_GT(screen.trianglesThisFrame, 100);
}

}  // namespace rt
