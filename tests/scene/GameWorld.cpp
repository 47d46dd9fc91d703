/*
 * Builds the game scene in a headless world, driven by scripted taps or by a replay, and steps it
 * at a constant frame time.
 */
#include "tests/scene/GameWorld.h"

#include <memory>

#include "app/GameSetup.h"
#include "app/ReplaySetup.h"
#include "app/WorldSetup.h"
#include "engine/gfx/NullBackend.h"
#include "engine/input/InputSystem.h"

namespace rt {

GameWorld::GameWorld(const std::function<void(KeyValueStore&)>& prepare, uint64_t seed) : world(seed) {
    if (prepare) prepare(world.Store());
    Platform platform = HeadlessPlatform();
    // The raw pointer has to be taken before the platform is moved into InstallSystems.
    input_ = static_cast<ScriptedInputSource*>(platform.input.get());
    InstallSystems(world, std::move(platform));
    BuildGame(world, Options{});
}

// The replay is kept by pointer, so it must outlive this object. input_ stays null here, so taps
// belong to the other constructor.
GameWorld::GameWorld(const Replay& replay) : world(replay.start.seed), replay_(&replay) {
    BeginFromReplay(world, replay.start);
    Platform platform = HeadlessPlatform(&replay);
    backend_ = static_cast<NullBackend*>(platform.backend.get());
    InstallSystems(world, std::move(platform));
    BuildGame(world, Options{});
}

void GameWorld::PlayReplay() {
    StepHeadless(world, *backend_, replay_, replay_->frameCount, kFrame, nullptr);
}

void GameWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

// Adding 0.5 rounds to the nearest frame: 0.6 seconds give 36 frames, even if the division lands
// just below.
void GameWorld::StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

void GameWorld::TapAt(float x, float y) { input_->Tap(NextFrame(), x, y); }

void GameWorld::Tap(int side) { input_->SideTap(NextFrame(), side); }

float GameWorld::ScreenWidth() const { return world.System<InputSystem>()->ScreenSize().x; }

}  // namespace rt
