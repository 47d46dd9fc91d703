#pragma once

#include <functional>

#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"

namespace rt {

class NullBackend;
struct Replay;

// The real game scene in a headless world: null drawing and sound, an in-memory store, a fixed
// seed and frame time, and scripted taps. Step frames, tap, and look at what a player would see.
class GameWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `prepare` fills the store before the scene starts (a returning player, a waiting exam).
    explicit GameWorld(const std::function<void(KeyValueStore&)>& prepare = {}, uint64_t seed = 1);

    // Where a replay's recording began (seed, store, date, device id, screen size), its input
    // instead of the script; PlayReplay then runs its frames at their recorded times.
    explicit GameWorld(const Replay& replay);
    void PlayReplay();

    World world;

    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // A press on the screen in the next frame (pixels from the bottom-left).
    void TapAt(float x, float y);
    // A press at the left (-1) or right (+1) quarter of the screen in the next frame.
    void Tap(int side);
    // The next frame's number, as the input script counts frames.
    int64_t NextFrame() const { return world.clock.frameCount + 1; }
    ScriptedInputSource& Input() { return *input_; }
    KeyValueStore& Store() { return world.Store(); }
    float ScreenWidth() const;

    // A returning player: the first launch and the tutorial are over, so the scene opens the menu.
    static void ReturningPlayer(KeyValueStore& store) {
        store.SetString("FirstStart", "false");
        store.SetInt("tutorialIndex", 4);
    }

private:
    ScriptedInputSource* input_ = nullptr;
    const Replay* replay_ = nullptr;
    NullBackend* backend_ = nullptr;
};

}  // namespace rt
