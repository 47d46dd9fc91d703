/*
 * Runs the promo client against a local test server and checks when its button is visible. The
 * server's address and certificate file go into the settings before the first frame, the client
 * finishes its exchange in real time, and the scene's run start and game over then switch the
 * button. Without an address, no client is made.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "platform/ParloqManager.h"
#include "tests/scene/GameWorld.h"
#include "tests/servers/PromoServer.h"

namespace rt {
namespace {

SceneManager& Scene() { return *SceneManager::instance; }

// Frames until the client has finished its exchange, with real time for the server to answer.
bool StepUntilLoaded(GameWorld& g) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        g.Step();
        // The instance is null until the scene has made the client. An exchange that failed also
        // ends isStarting, so the caller has to check isStarted itself.
        if (ParloqManager::instance && !ParloqManager::instance->isStarting) return true;
        // Stepping moves game time, not the server, which needs real time to answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(PromoButton, TheSceneStartsTheClientAndShowsTheButtonBetweenRuns) {
    PromoServer service;
    GameWorld g(GameWorld::ReturningPlayer);
    g.world.settings.Set(ParloqManager::kAddressSetting, service.Base("good"));
    g.world.settings.Set(ParloqManager::kCaFileSetting, service.CaFile());
    ASSERT_TRUE(StepUntilLoaded(g));
    ParloqManager& promo = *ParloqManager::instance;
    EXPECT_TRUE(promo.isStarted);
    EXPECT_EQ(service.Queries("registerApp.php").size(), 1u);
    g.StepSeconds(1);
    EXPECT_FALSE(promo.button->IsEnabled()) << "the menu alone does not ask for it";

    Scene().StartGame();
    g.StepSeconds(1);
    Scene().GameOver(true);  // the reset after a run shows it
    g.StepSeconds(1.2);
    EXPECT_TRUE(promo.button->IsEnabled());
    EXPECT_EQ(promo.buttonImage->color.a, 1);
    Scene().StartGame();  // and a run hides it again
    g.StepSeconds(0.5);
    EXPECT_FALSE(promo.button->IsEnabled());
    EXPECT_EQ(promo.buttonImage->color.a, 0);
}

TEST(PromoButton, WithoutAnAddressTheSceneMakesNoClient) {
    // Started although its address is not passed on, so that the empty request list at the end
    // proves silence.
    PromoServer service;
    GameWorld g(GameWorld::ReturningPlayer);
    g.StepSeconds(1);
    Scene().StartGame();
    g.StepSeconds(1);
    Scene().GameOver(true);
    g.StepSeconds(1.5);
    EXPECT_EQ(ParloqManager::instance, nullptr) << "no client, no overlay";
    EXPECT_EQ(g.world.Find("ParloqCanvas"), nullptr);
    EXPECT_TRUE(service.https.Targets().empty());
}

}  // namespace
}  // namespace rt
