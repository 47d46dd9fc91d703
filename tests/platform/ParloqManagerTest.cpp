/*
 * Runs the advertisement client from registration to cool-down against local test servers, in a
 * headless world. A start sends a registration, parses the answer, fetches the picture and lays
 * out the button. Show and Hide then steer visibility, and a click or a spent life time ends the
 * advertisement, reports it and begins a cool-down. Simulated time advances by 1/60 s a step while
 * requests run in real time, so tests step a fixed number of frames for fades and use StepUntil
 * where a server has to answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "app/WorldSetup.h"
#include "content/scene/PromoButton.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/net/NetSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "platform/ParloqManager.h"
#include "tests/servers/PromoServer.h"

namespace rt {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

// The query the server should have logged, with its parameters in this exact order; count is the
// number stored before that start.
std::string Registration(int count) {
    return "bundleId=com.railtop.game&adShowCount=" + std::to_string(count) +
           "&test=" + (ParloqManager::kDevelopmentRun ? "1" : "0") + "&platform=0";
}

// The client in a headless world with the game's systems and the client's template, pointed
// at one case of the local service. Requests run under short limits so a stuck one ends fast.
class PromoWorld {
public:
    explicit PromoWorld(const std::string& address, const std::string& caFile = {}) {
        Platform platform = HeadlessPlatform();
        // Taken before the platform is moved from, which would leave platform.input empty; the
        // source itself stays at its address. The cast relies on the headless platform supplying a
        // ScriptedInputSource.
        input = static_cast<ScriptedInputSource*>(platform.input.get());
        InstallSystems(world, std::move(platform));
        RegisterPromoButton(world);
        // An empty address leaves the setting unset, which is itself a tested case.
        if (!address.empty()) world.settings.Set(ParloqManager::kAddressSetting, address);
        if (!caFile.empty()) world.settings.Set(ParloqManager::kCaFileSetting, caFile);
        world.Instantiate(ParloqManager::kTemplate);
        manager = ParloqManager::instance;
        manager->requestLimits.connectSeconds = 1;
        manager->requestLimits.totalSeconds = 2;
        manager->requestLimits.lowSpeedSeconds = 1;
        // Records the command instead of running it, and claims success. It captures this, so a
        // PromoWorld must stay at its address.
        manager->launch = [this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        };
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) StepOnce();
    }
    // Frames until `done`, at most `wallSeconds` of real time; false when it never came.
    bool StepUntil(const std::function<bool()>& done, double wallSeconds = 10) {
        // The limit is in real time because the servers answer in real time. Each pass still adds
        // a full frame of simulated time, so the world's clock can run ahead of the wall clock.
        auto start = Clock::now();
        while (!done()) {
            if (std::chrono::duration<double>(Clock::now() - start).count() > wallSeconds) return false;
            StepOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // let the server threads run
        }
        wall = std::chrono::duration<double>(Clock::now() - start).count();
        return true;
    }
    // isStarting drops on failure as well as on success, so true means only that the start has
    // ended; isStarted tells the outcome.
    bool Loaded() {
        return StepUntil([this] { return !manager->isStarting; });
    }
    bool Visible() const { return manager->button->IsEnabled(); }
    float Alpha() const { return manager->buttonImage->color.a; }
    double CooldownLeft() const { return manager->cooldownEndTime - world.clock.unscaledTime; }

    World world;
    ScriptedInputSource* input = nullptr;
    ParloqManager* manager = nullptr;
    std::vector<std::vector<std::string>> launched;
    double wall = 0;          // real seconds the last StepUntil took
    double longestFrame = 0;  // real seconds of the longest frame so far

private:
    void StepOnce() {
        // Times world.Step alone and leaves out the sleep in StepUntil, so a long value means work
        // done inside a frame.
        auto start = Clock::now();
        world.Step(kFrame);
        longestFrame = std::max(longestFrame, std::chrono::duration<double>(Clock::now() - start).count());
    }
};

// The test framework makes a new fixture for each test, so the query log starts empty; the service
// outlives the worlds made in a test body.
class ParloqManagerTest : public ::testing::Test {
protected:
    PromoServer service;
};

TEST_F(ParloqManagerTest, AGoodExchangeLaysOutTheButtonAndShowsItWhenAsked) {
    PromoWorld w(service.Base("good"), service.CaFile());
    ParloqManager::StartUp(w.world);
    EXPECT_TRUE(w.manager->isStarting);
    ASSERT_TRUE(w.Loaded());
    ParloqManager& m = *w.manager;
    EXPECT_TRUE(m.isStarted);
    // The query carries the count from before this showing, 0; by the end of loading it has been
    // raised to 1 and stored.
    EXPECT_EQ(service.Queries("registerApp.php"), std::vector<std::string>{Registration(0)});
    EXPECT_EQ(m.adData.bundeId, "com.example.other");
    EXPECT_EQ(m.adShowCount, 1);
    EXPECT_EQ(w.world.Store().GetInt(ParloqManager::kCountKey), 1);
    EXPECT_NE(m.Texture(), 0u);
    EXPECT_EQ(m.buttonImage->texture, m.Texture());
    EXPECT_EQ(m.canvas->referenceResolution.x, 1280);
    auto* rect = m.buttonImage->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchorMin.x, 0);
    EXPECT_EQ(rect->anchorMax.y, 1);
    EXPECT_EQ(rect->pivot.x, 0);
    EXPECT_EQ(rect->AnchoredPosition().x, 40);
    EXPECT_EQ(rect->sizeDelta.y, 120);

    w.Step(30);
    EXPECT_FALSE(w.Visible()) << "loaded, but nobody asked to show it";
    EXPECT_EQ(w.Alpha(), 0);
    ParloqManager::Show();
    // 30 frames are 0.5 s, half of a one-second fade in. The 40 that follow make 70, past the 60
    // it needs, and alpha stops at 1.
    w.Step(30);
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(m.buttonImage->raycastTarget);
    EXPECT_NEAR(w.Alpha(), 0.5f, 0.02f);
    w.Step(40);
    EXPECT_EQ(w.Alpha(), 1);
    float scale = m.button->transform().localScale.x;
    EXPECT_GE(scale, 0.9f);
    EXPECT_LE(scale, 1.1f);
    ParloqManager::Hide();
    // 21 frames are 0.35 s, just over the third of a second the fade needs.
    w.Step(21);
    EXPECT_FALSE(w.Visible());
    EXPECT_FALSE(m.buttonImage->raycastTarget);
    EXPECT_EQ(w.Alpha(), 0) << "fades out in a third of a second";
}

TEST_F(ParloqManagerTest, NoAdvertisementWaitsFiveMinutes) {
    PromoWorld w(service.Base("noad"), service.CaFile());
    ParloqManager::StartUp(w.world);
    ASSERT_TRUE(w.Loaded());
    EXPECT_FALSE(w.manager->isStarted);
    EXPECT_NEAR(w.CooldownLeft(), 300, 2 * kFrame);
    ParloqManager::Show();  // asks for a start, which the cool-down refuses
    // A refused Show is not remembered, so it cannot bring up the button after a later start.
    EXPECT_FALSE(w.manager->showWhenLoaded);
    EXPECT_FALSE(w.manager->isStarting);
    // Moves the clock past the 300 s directly; stepping there would take 18060 frames.
    w.world.clock.unscaledTime += 301;
    ParloqManager::Show();
    EXPECT_TRUE(w.manager->isStarting);
    EXPECT_TRUE(w.manager->showWhenLoaded);
    ASSERT_TRUE(w.Loaded());
    EXPECT_EQ(service.Queries("registerApp.php").size(), 2u);
}

TEST_F(ParloqManagerTest, ShowBeforeLoadingShowsOnceThePictureArrives) {
    PromoWorld w(service.Base("good"), service.CaFile());
    ParloqManager::Show();  // starts loading by itself
    EXPECT_TRUE(w.manager->isStarting);
    EXPECT_FALSE(w.Visible());
    ASSERT_TRUE(w.Loaded());
    EXPECT_TRUE(w.manager->isShown);
    w.Step();
    EXPECT_TRUE(w.Visible());
}

TEST_F(ParloqManagerTest, HideDuringLoadingKeepsItHidden) {
    PromoWorld w(service.Base("good"), service.CaFile());
    ParloqManager::Show();
    w.Step();
    // Cancels the wish to show but not the load, which still ends with isStarted set.
    ParloqManager::Hide();
    ASSERT_TRUE(w.Loaded());
    EXPECT_TRUE(w.manager->isStarted);
    w.Step(60);
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.Alpha(), 0);
}

TEST_F(ParloqManagerTest, ALifeTimeOf30EndsAfterTenVisibleSecondsAndReportsIt) {
    PromoWorld w(service.Base("good"), service.CaFile());
    ParloqManager::Show();
    ASSERT_TRUE(w.Loaded());
    int visibleFrames = 0;
    // A life time of 30 should give 600 visible frames, which is 10 s. The limit of 900 frames, 15
    // s, ends the loop if the button is never taken down.
    for (int i = 0; i < 900 && w.manager->isShown; ++i) {
        w.Step();
        if (w.Visible()) ++visibleFrames;
    }
    EXPECT_NEAR(visibleFrames * kFrame, 10, 2 * kFrame);
    EXPECT_FALSE(w.manager->isStarted);
    EXPECT_NEAR(w.CooldownLeft(), 120, 2 * kFrame) << "the advertisement's own cool-down";
    // The report travels to the server in real time after the advertisement has ended, so it has
    // to be waited for.
    ASSERT_TRUE(w.StepUntil([&] { return !service.Queries("sendAction.php").empty(); }));
    EXPECT_EQ(service.Queries("sendAction.php"),
              std::vector<std::string>{"appId=7&adAppId=9&actionType=0&lifetime=30&platform=0"});
    w.Step(30);
    EXPECT_EQ(w.Alpha(), 0);
}

TEST_F(ParloqManagerTest, AClickReportsItAndOpensTheCheckedStorePage) {
    struct Case {
        const char* service;
        std::vector<std::vector<std::string>> launched;
    } cases[] = {
        {"good", {{"xdg-open", "https://play.google.com/store/apps/details?id=com.example.other"}}},
        {"badid", {}},  // "com.example;touch /tmp/x" is refused, the click still reported
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        PromoWorld w(service.Base(c.service), service.CaFile());
        ParloqManager::Show();
        ASSERT_TRUE(w.Loaded());
        w.Step(60);
        // The button sits at the top-left: pivot 40 px in and 40 px down, 160 x 120 px.
        w.input->Tap(w.world.clock.frameCount + 1, 120, 620);
        // The tap is booked for the next frame, and the steps after it leave time to handle the
        // click. Its x of 120 is the middle of the button, 40 + 160 / 2.
        w.Step(3);
        EXPECT_EQ(w.launched, c.launched);
        EXPECT_FALSE(w.manager->isStarted);
        ASSERT_TRUE(w.StepUntil([&] { return !service.Queries("sendAction.php").empty(); }));
        EXPECT_EQ(service.Queries("sendAction.php").back(),
                  "appId=7&adAppId=9&actionType=1&lifetime=30&platform=0");
    }
}

TEST_F(ParloqManagerTest, TheStoredCountGoesWithTheNextRegistration) {
    PromoWorld w(service.Base("nowait"), service.CaFile());
    // Stored after the first client was made, hence the new one below. Each successful load adds
    // one: 4 is sent and becomes 5, then 5 is sent and becomes 6.
    w.world.Store().SetInt(ParloqManager::kCountKey, 4);
    // A fresh client reads the stored count.
    w.world.Destroy(w.manager->gameObject());
    w.Step();
    w.world.Instantiate(ParloqManager::kTemplate);
    // The old pointer refers to the destroyed client, so it is replaced before further use.
    w.manager = ParloqManager::instance;
    ParloqManager::Show();
    ASSERT_TRUE(w.Loaded());
    w.Step(2);
    w.manager->OnButtonClicked();  // no cool-down: the next start may follow at once
    ParloqManager::Show();
    ASSERT_TRUE(w.Loaded());
    EXPECT_EQ(service.Queries("registerApp.php"),
              (std::vector<std::string>{Registration(4), Registration(5)}));
    EXPECT_EQ(w.world.Store().GetInt(ParloqManager::kCountKey), 6);
}

TEST_F(ParloqManagerTest, WithoutAnHttpsAddressNothingIsAskedAndNothingShows) {
    // The cases are no address, a scheme other than https, and https without a host.
    for (std::string address : {std::string(), std::string("http://127.0.0.1:1/"), std::string("https://")}) {
        SCOPED_TRACE(address);
        PromoWorld w(address);
        ParloqManager::StartUp(w.world);
        ParloqManager::Show();
        w.Step(120);
        EXPECT_FALSE(w.manager->isStarting);
        EXPECT_FALSE(w.Visible());
        EXPECT_EQ(w.world.System<NetSystem>()->http.InFlight(), 0u);
    }
    // InFlight covers requests still open; the server's own log covers those that reached it.
    EXPECT_TRUE(service.https.Targets().empty());
}

// Every way the service can misbehave ends in the one-minute cool-down, within the request's
// limits (1 s to connect, 2 s in all, 1 s under 64 bytes a second), without a long frame.
TEST_F(ParloqManagerTest, MisbehavingServiceEndsInTheFailureCooldown) {
    TestTcpServer silent(TestTcpServer::Mode::Silent);
    TestTcpServer reset(TestTcpServer::Mode::Reset);
    struct Case {
        const char* name;
        std::string address;
    } cases[] = {
        {"answer past the 256 KiB cap", service.Base("toobig")},
        {"picture past the 2 MiB cap", service.Base("bigimage")},
        {"drips one byte a second", service.Base("drip")},
        {"accepts and never answers", silent.Url("/svc/")},
        {"redirect to http", service.Base("tohttp")},
        {"redirect to a file", service.Base("tofile")},
        {"redirect loop", service.Base("loop")},
        {"malformed JSON", service.Base("malformed")},
        {"JSON with a wrong type", service.Base("wrongtypes")},
        {"JSON with a member missing", service.Base("missing")},
        {"picture that is not a picture", service.Base("notimage")},
        {"20000 x 20000 picture header", service.Base("hugeimage")},
        {"truncated picture", service.Base("cutimage")},
        {"picture not found", service.Base("noimage")},
        {"HTTP 500", service.Base("error500")},
        {"reset connection", reset.Url("/svc/")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromoWorld w(c.address, service.CaFile());
        ParloqManager::Show();
        ASSERT_TRUE(w.Loaded());
        EXPECT_FALSE(w.manager->isStarted);
        EXPECT_FALSE(w.manager->isShown);
        // Read before the 60 steps below, which would take another second off it.
        const double cooldown = w.CooldownLeft();
        EXPECT_NEAR(cooldown, ParloqManager::kFailureCooldown, 2 * kFrame);
        // The 2 s request limit plus a margin of one second.
        EXPECT_LT(w.wall, 3.0);
        // Neither waiting for the network nor decoding a picture may hold up a single frame for a
        // quarter of a second.
        EXPECT_LT(w.longestFrame, 0.25);
        w.Step(60);
        EXPECT_FALSE(w.Visible());
        std::printf("  %-32s cool-down %.1f s, ended after %.3f s, longest frame %.1f ms\n", c.name, cooldown,
                    w.wall, w.longestFrame * 1000);
    }
}

}  // namespace
}  // namespace rt
