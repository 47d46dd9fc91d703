/*
 * Exercises calls from the game to its host and the messages that come back. A call is logged by
 * the desktop host, which may run an action or queue an answer; stepping the world then delivers
 * the answer to the object it names. Receivers that record what they get make the result visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/DesktopHost.h"
#include "engine/host/HostReceiver.h"
#include "engine/host/HostSystem.h"
#include "engine/scene/World.h"

namespace rt {

namespace {

// Keeps each message as "method=value" in order of arrival, so one comparison covers content,
// order and count.
class Inbox final : public Component, public HostReceiver {
public:
    std::vector<std::string> got;
    void OnHostMessage(std::string_view method, const std::string& value) override {
        got.push_back(std::string(method) + "=" + value);
    }
};

struct HostWorld {
    World world;
    // Not owned: the HostSystem inside world holds the host, so this pointer is good only as long
    // as world lives.
    DesktopHost* host = nullptr;
    HostWorld() {
        auto owned = std::make_unique<DesktopHost>();
        host = owned.get();
        // The key is the called method; the value is the message to send back (object, method,
        // value) and the delay in seconds.
        host->delayed["Play"] = {{"Player", "Done", "ok"}, 2.0};
        host->answers["AskName"] = "support";
        world.AddSystem(std::make_unique<HostSystem>(std::move(owned)));
    }
    void StepSeconds(double s) {
        // Adding 0.5 rounds to the nearest step, so a product just below a whole number doesn't
        // lose one. 1.9 seconds is 114 steps.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Step(1.0 / 60);
    }
};

}  // namespace

TEST(DesktopHost, ADelayedAnswerArrivesAfterItsTimeAtTheNamedObject) {
    HostWorld h;
    auto& inbox = h.world.CreateObject("Player").AddComponent<Inbox>();
    h.world.Step(1.0 / 60);
    CallHost(h.world, "Play");
    h.StepSeconds(1.9);
    EXPECT_TRUE(inbox.got.empty());
    // 114 + 12 steps make 2.1 seconds, just past the delay of 2.
    h.StepSeconds(0.2);
    EXPECT_EQ(inbox.got, std::vector<std::string>{"Done=ok"});
    EXPECT_EQ(h.host->PendingCount(), 0u);
}

TEST(DesktopHost, FinishPendingSkipsTheWait) {
    HostWorld h;
    auto& inbox = h.world.CreateObject("Player").AddComponent<Inbox>();
    CallHost(h.world, "Play");
    CallHost(h.world, "Play");
    h.host->FinishPending();
    // One step is enough to deliver both answers, and two calls of one method keep two separate
    // entries.
    h.world.Step(1.0 / 60);
    EXPECT_EQ(inbox.got, (std::vector<std::string>{"Done=ok", "Done=ok"}));
}

TEST(DesktopHost, QueriesAreAnsweredWithTheSettingOrTheFallback) {
    HostWorld h;
    auto& mail = h.world.CreateObject("Mail").AddComponent<Inbox>();
    auto& page = h.world.CreateObject("Page").AddComponent<Inbox>();
    CallHost(h.world, "AskName", {"Mail", "setName", "-1"});
    // AskPage has no entry in answers, so the reply is the fallback "-1"; the third argument "x"
    // is not sent back.
    CallHost(h.world, "AskPage", {"Page", "setPage", "x"});
    h.world.Step(1.0 / 60);
    EXPECT_EQ(mail.got, std::vector<std::string>{"setName=support"});
    EXPECT_EQ(page.got, std::vector<std::string>{"setPage=-1"});
    EXPECT_EQ(h.host->Calls(), (std::vector<std::string>{"AskName(Mail,setName,-1)", "AskPage(Page,setPage,x)"}));
}

TEST(DesktopHost, AnActionRunsOnEachCallOfItsMethodOnly) {
    HostWorld h;
    int exits = 0;
    h.host->actions["Exit"] = [&exits] { ++exits; };
    CallHost(h.world, "Exit");
    // Has no action, so the counter stays put, yet the call is still logged.
    CallHost(h.world, "ShowPause");
    CallHost(h.world, "Exit");
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(h.host->Calls(), (std::vector<std::string>{"Exit", "ShowPause", "Exit"}));
}

TEST(HostSystem, MessagesReachEveryReceiverOfTheActiveObjectOnly) {
    HostWorld h;
    GameObject& o = h.world.CreateObject("Target");
    auto& a = o.AddComponent<Inbox>();
    auto& b = o.AddComponent<Inbox>();
    EXPECT_TRUE(HostSystem::Deliver(h.world, {"Target", "Ping", "1"}));
    EXPECT_EQ(a.got.size(), 1u);
    EXPECT_EQ(b.got.size(), 1u);
    // An inactive object counts as not found: Deliver returns false and neither receiver hears the
    // second message.
    o.SetActive(false);
    EXPECT_FALSE(HostSystem::Deliver(h.world, {"Target", "Ping", "2"}));
    EXPECT_FALSE(HostSystem::Deliver(h.world, {"Nobody", "Ping", "3"}));
    EXPECT_EQ(a.got.size(), 1u);
}

TEST(HostSystem, CallingWithoutAHostIsHarmlessAndLogged) {
    // Has no HostSystem, so the call finds nobody to take it and must only write to stderr.
    World world;
    testing::internal::CaptureStderr();
    CallHost(world, "Anything", {"a"});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("no host for Anything"), std::string::npos) << log;
}

}  // namespace rt
