#include "tests/scene/GameWorld.h"

#include <memory>

#include "app/GameSetup.h"
#include "app/WorldSetup.h"
#include "engine/input/InputSystem.h"

namespace rt {

GameWorld::GameWorld(const std::function<void(KeyValueStore&)>& prepare, uint64_t seed) : world(seed) {
    if (prepare) prepare(world.Store());
    Platform platform = HeadlessPlatform();
    input_ = static_cast<ScriptedInputSource*>(platform.input.get());
    InstallSystems(world, std::move(platform));
    BuildGame(world, Options{});
}

void GameWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

void GameWorld::StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

void GameWorld::TapAt(float x, float y) { input_->Tap(NextFrame(), x, y); }

void GameWorld::Tap(int side) { input_->SideTap(NextFrame(), side); }

float GameWorld::ScreenWidth() const { return world.System<InputSystem>()->ScreenSize().x; }

}  // namespace rt
