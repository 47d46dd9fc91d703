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

// The platform services a world runs on, made for a window or for a headless run.
struct Platform {
    std::unique_ptr<RenderBackend> backend;
    std::unique_ptr<InputSource> input;
    std::unique_ptr<AudioOutput> audio;
};

// Where this start keeps its progress: --data-dir, or the user's data folder.
std::filesystem::path SavedProgressDir(const Options& options);
// Null drawing, scripted input and silent sound: the same frame, nothing on screen.
Platform HeadlessPlatform();
// Adds the systems in frame order: input, interface events, physics, animation, sound, drawing.
// They must exist before the scene is built: canvases and renderers register when enabled.
void InstallSystems(World& world, Platform platform);

}  // namespace rt
