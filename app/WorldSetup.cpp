/*
 * Prepares what a world needs before its scene is built: the store and device id, the settings,
 * and the systems on top of a platform. A windowed start brings its own Platform, while
 * HeadlessPlatform makes one without devices; both go through InstallSystems, which takes the
 * platform's parts over.
 */
#include "app/WorldSetup.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullOutput.h"
#include "engine/audio/SdlMixerOutput.h"
#include "engine/gfx/NullBackend.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ReplayInputSource.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/net/NetSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/store/DeviceId.h"
#include "engine/store/OpenStore.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"

// POSIX leaves this declaration to the program. It points to "NAME=value" strings, ended by a null
// pointer.
extern char** environ;

namespace rt {

// RunWindow locks the folder this gives and UseSavedProgress opens it, so both have to ask here to
// agree on it.
std::filesystem::path SavedProgressDir(const Options& options) {
    return options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
}

void UseSavedProgress(World& world, const Options& options) {
    const std::filesystem::path dir = SavedProgressDir(options);
    world.SetStore(OpenStore(dir));
    world.deviceId = DeviceId(dir);
}

Settings LoadSettings(const Options& options) {
    Settings settings;
    // Returning here skips the file, the environment and also the settings given as options.
    if (!options.record.empty() || !options.replay.empty()) {
        LogInfo(
            "settings: not read in a recorded or replayed run; outside services stay off so it plays back "
            "the same");
        return settings;
    }
    if (!options.dataDir.empty())
        settings.ReadFile(std::filesystem::path(options.dataDir) / Settings::kFileName);
    else if (!options.headless)
        settings.ReadFile(DefaultDataDir() / Settings::kFileName);
    settings.ReadEnvironment(environ);
    for (const auto& [key, value] : options.settings) settings.Set(key, value);
    return settings;
}

Platform HeadlessPlatform(const Replay* replay) {
    std::unique_ptr<InputSource> input;
    if (replay)
        input = std::make_unique<ReplayInputSource>(*replay);
    else
        input = std::make_unique<ScriptedInputSource>();
    // The replay is read for its screen size here, so it must be valid during the call; without
    // one the fixed headless size is used.
    return {std::make_unique<NullBackend>(replay ? replay->start.screen : kHeadlessScreen), std::move(input),
            std::make_unique<NullOutput>()};
}

void InstallSystems(World& world, Platform platform) {
    auto& input = world.AddSystem(std::make_unique<InputSystem>(std::move(platform.input)));
    // The size is read while the platform still owns the backend; the last line here moves it
    // away.
    input.SetScreenSize(platform.backend->ScreenSize());
    world.AddSystem(std::make_unique<NetSystem>());  // answers arrive before any Update reads them
    world.AddSystem(std::make_unique<UiSystem>());   // reads the pointer in the same input step
    world.AddSystem(std::make_unique<PhysicsSystem>());
    world.AddSystem(std::make_unique<AnimationSystem>());
    world.AddSystem(std::make_unique<AudioSystem>(std::move(platform.audio)));
    world.AddSystem(std::make_unique<RenderSystem>(std::move(platform.backend)));
}

void OpenSoundDevice(World& world) {
    // A world without an audio system is left as it is, and no device is opened.
    if (auto* audio = world.System<AudioSystem>())
        audio->SetOutput(OpenAudioOutput(AudioSystem::kDefaultMaxVoices));
}

}  // namespace rt
