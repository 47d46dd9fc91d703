/*
 * Drives the platform components against a simulated desktop host and checks both directions: the
 * calls they make, which the host records as strings in order, and the answers that come back to
 * named objects. Each test builds its own world and advances it in steps of 1/60 s, because the
 * host's answers and the timers need frames to pass. Reward actions are kept in static state
 * outside the world, so the fixture clears them before and after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/DesktopHost.h"
#include "engine/host/HostSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/ADManager.h"
#include "platform/DesktopBridge.h"
#include "platform/HostPage.h"
#include "platform/RewardCallBackScripts.h"
#include "platform/TimeGame.h"

namespace rt {

namespace {

// world is declared before host because members initialise in declaration order and the bridge is
// installed into the world. host is only borrowed: nothing here deletes it.
struct BridgeWorld {
    World world;
    DesktopHost* host;
    explicit BridgeWorld(DesktopBridgeSettings settings = {}) : host(InstallDesktopBridge(world, settings)) {
        RewardCallBackScripts::Clear();
    }
    ~BridgeWorld() { RewardCallBackScripts::Clear(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }
};

}  // namespace

TEST(RewardedVideo, TwoRequestsBeforeARewardRunBothActionsOnTheFirstReward) {
    BridgeWorld b;
    std::vector<int> ran;
    ADManager& ads = ADManager::Get(b.world);
    ads.SetAction([&] { ran.push_back(1); });
    ads.SetAction([&] { ran.push_back(2); });
    EXPECT_EQ(b.host->Calls(), (std::vector<std::string>{"ShowVideo", "ShowVideo"}));
    // 60 steps are 1 s, too early for a reward; 70 more make 130 steps, about 2.17 s, enough for
    // both videos.
    b.Step(60);
    EXPECT_TRUE(ran.empty());  // the simulated video takes about two seconds
    b.Step(70);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));  // the first reward ran both; the second found none
    EXPECT_FALSE(RewardCallBackScripts::IsPending());
}

TEST(RewardedVideo, ARewardWithNothingPendingDoesNothing) {
    BridgeWorld b;
    ADManager& ads = ADManager::Get(b.world);
    b.Step();
    // Delivery succeeds because the object exists to receive the message, even though no action is
    // waiting.
    EXPECT_TRUE(HostSystem::Deliver(b.world, {ADManager::kObjectName, "RewardCallBack", ""}));
    EXPECT_FALSE(RewardCallBackScripts::IsPending());
    int runs = 0;
    ads.SetAction([&] { ++runs; });
    // The first call takes the action and the second finds none, so a repeated reward cannot pay
    // twice.
    ads.RewardCallBack();
    ads.RewardCallBack();
    EXPECT_EQ(runs, 1);
}

TEST(RewardedVideo, InstanceMakesTheObjectTheHostAnswers) {
    BridgeWorld b;
    EXPECT_EQ(b.world.Find(ADManager::kObjectName), nullptr);
    ADManager& ads = ADManager::Get(b.world);
    EXPECT_EQ(&ADManager::Get(b.world), &ads);
    GameObject* o = b.world.Find(ADManager::kObjectName);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<ADManager>(), &ads);
}

TEST(HostCalls, EachFixedCallNamesItsHostMethod) {
    BridgeWorld b;
    ADManager& ads = ADManager::Get(b.world);
    ads.ShowYS();
    ads.ShowPause();
    ads.ShowDie();
    ads.ShowCtrl();
    ads.ShowStartGame();
    ads.CleanPackageData();
    ads.ExitGame();
    EXPECT_EQ(b.host->Calls(), (std::vector<std::string>{"ShowYS", "ShowPause", "ShowDie", "ShowCtrl",
                                                         "ShowStartGame", "CleanPackageData", "Exit"}));
}

TEST(HostPages, MinusOneHidesTheEntry_ReEnablingAsksAgainWithOneListener) {
    BridgeWorld b;
    GameObject& entry = b.world.CreateObject("PolicyEntry");
    auto& button = entry.AddComponent<Button>();
    entry.AddComponent<PolicyManager>();
    // The request is recorded before any Step, so adding the component is enough to ask.
    EXPECT_EQ(b.host->Calls(), std::vector<std::string>{"SetPolicy(PolicyEntry,setPolicy,-1)"});
    EXPECT_EQ(button.onClick.ListenerCount(), 1u);
    b.Step();
    EXPECT_FALSE(entry.ActiveSelf());  // the desktop does not offer the page
    entry.SetActive(true);
    EXPECT_EQ(b.host->Calls().size(), 2u);
    // Enabling must not add a second listener, or one click would call Policy twice.
    EXPECT_EQ(button.onClick.ListenerCount(), 1u);
    button.onClick.Invoke();
    EXPECT_EQ(b.host->Calls().back(), "Policy");
}

TEST(HostPages, AnOfferedPageStays_TheMailEntryShowsTheAddress) {
    DesktopBridgeSettings settings;
    // Keys are host methods and values are the answers to them. Nothing is set for the object
    // named Gone, which therefore ends up inactive.
    settings.pageAnswers = {{"SetMoreGame", "1"}, {"SetEmail", "help"}};
    BridgeWorld b(settings);
    GameObject& more = b.world.CreateObject("More");
    more.AddComponent<MoreGameManager>();
    GameObject& mail = b.world.CreateObject("Mail");
    auto& text = mail.AddComponent<Text>();
    auto& button = mail.AddComponent<Button>();
    mail.AddComponent<EmailManager>().EmailNum = &text;
    GameObject& gone = b.world.CreateObject("Gone");
    gone.AddComponent<ZhuxiaoManager>();
    b.Step();
    EXPECT_TRUE(more.ActiveSelf());
    EXPECT_FALSE(gone.ActiveSelf());
    EXPECT_TRUE(mail.ActiveSelf());
    EXPECT_EQ(text.text, std::string("客服邮箱：help") + EmailManager::kMailDomain);
    EXPECT_FALSE(button.IsEnabled());  // the address is only shown
}

TEST(TimeGame, AsksForTheTimedAdvertisementEveryTargetTime_OneTimerOnly) {
    BridgeWorld b;
    auto& timer = b.world.CreateObject("Timer").AddComponent<TimeGame>();
    timer.TargetTime = 1;
    b.world.CreateObject("Timer2").AddComponent<TimeGame>();
    // 130 steps come to 2.17 s, so a period of 1 s elapses twice.
    b.Step(130);  // a little over two seconds
    int asked = 0;
    for (const std::string& c : b.host->Calls()) asked += c == "Time";
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(TimeGame::instance, &timer);
    EXPECT_EQ(b.world.Find("Timer2"), nullptr);
}

}  // namespace rt
