#pragma once

#include <filesystem>
#include <memory>

#include "app/Options.h"
#include "engine/audio/AudioOutput.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/input/InputSource.h"
#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"

namespace rt {

struct Replay;

// The platform services a world runs on, made for a window or for a headless run.
struct Platform {
    std::unique_ptr<RenderBackend> backend;
    std::unique_ptr<InputSource> input;
    std::unique_ptr<AudioOutput> audio;
};

constexpr Vec2 kHeadlessScreen{1280, 720};

// Where this start keeps its progress: --data-dir, or the user's data folder.
std::filesystem::path SavedProgressDir(const Options& options);
// The saved progress of --data-dir, or of the user's data folder, and that folder's device id.
void UseSavedProgress(World& world, const Options& options);
// The run's settings: settings.conf in --data-dir or the user's data folder (a headless run
// reads a file only from --data-dir), then RAILTOP_* environment variables, then the options.
// A recorded or replayed run has none: what a service would answer is not in a replay.
Settings LoadSettings(const Options& options);
// Null drawing, scripted input and silent sound: the same frame, nothing on screen. With a
// replay, its screen size and its input.
Platform HeadlessPlatform(const Replay* replay = nullptr);
// Adds the systems in frame order: input, network, interface events, physics, animation, sound,
// drawing.
// They must exist before the scene is built: canvases and renderers register when enabled.
void InstallSystems(World& world, Platform platform);
// A window's platform starts with silent sound; this opens the sound device (or finds there is
// none) once the first frame is on screen, which need not wait for it.
void OpenSoundDevice(World& world);

}  // namespace rt
