// The game's side of the window figures: the whole game in its window as a player starts it
// (fonts and fighter data loaded while the window opens, the sound device opened once the first
// frame is shown), then an endless run in rain played by the autoplay bot with a full field of
// enemies, measured once the field is full.
#include <SDL.h>

#include "app/GameSetup.h"
#include "app/Preload.h"
#include "app/WorldSetup.h"
#include "bench/window/WindowFigures.h"
#include "combat/NpcManager.h"
#include "core/SceneManager.h"
#include "engine/audio/NullOutput.h"
#include "engine/gfx/SdlBackend.h"
#include "engine/input/SdlInputSource.h"
#include "engine/res/Resources.h"
#include "world/WeatherManager.h"

namespace rt {
namespace {

constexpr double kFrame = 1.0 / 60.0;

bool FullField() {
    SceneManager* scene = SceneManager::instance;
    NpcManager* npcs = NpcManager::instance;
    return scene && npcs && scene->gameStarted && scene->isEndless && npcs->ActiveCount() >= 10;
}

}  // namespace
}  // namespace rt

int main(int argc, char** argv) {
    using namespace rt;
    return bench::RunWindowProgram("game", argc, argv, [](bench::WindowFigures& figures, int frames) {
        const Preload preload(DefaultAssetRoot());  // as the game starts it
        auto backend = SdlBackend::Create();
        if (!backend) return 1;
        bench::PrintResidentByMapping("the window");
        World world(3);
        world.Store().SetString("FirstStart", "false");
        world.Store().SetInt("tutorialIndex", 4);
        InstallSystems(
            world, {std::move(backend), std::make_unique<SdlInputSource>(), std::make_unique<NullOutput>()});
        Options options;
        options.autoplay = true;
        BuildGame(world, options);
        bench::PrintResidentByMapping("the built scene");
        world.Step(kFrame);
        figures.firstFrameMs = bench::MillisecondsSinceLaunch();
        bench::PrintResidentByMapping("the first frame");
        if (bench::FirstFrameOnly()) return 0;
        OpenSoundDevice(world);

        for (int i = 0; i < 60 * 40 && !(i > 60 * 20 && FullField()); ++i) world.Step(kFrame);
        if (!FullField()) return 2;
        // In rain, its fog settled and its particles filled in, for the whole measurement.
        if (WeatherManager* weather = WeatherManager::instance) {
            weather->StartWeather(WeatherManager::rain);
            for (int i = 0; i < 60 * 3; ++i) world.Step(kFrame);
        }
        const double cpuAtStart = bench::CpuSeconds();
        long long enemies = 0;
        for (int i = 0; i < frames; ++i) {
            if (WeatherManager* weather = WeatherManager::instance)
                weather->nextWeatherChangeTime = world.clock.time + 60;
            world.Step(kFrame);
            enemies += static_cast<long long>(NpcManager::instance->ActiveCount());
        }
        figures.cpuMsPerFrame = (bench::CpuSeconds() - cpuAtStart) * 1e3 / frames;
        figures.measuredFrames = frames;
        figures.activeEnemies = static_cast<int>(enemies / frames);
        figures.peakMiB = bench::PeakMiB();
        bench::PrintResidentByMapping("the end");
        return 0;
    });
}
