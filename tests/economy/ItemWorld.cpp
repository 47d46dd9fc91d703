/*
 * Builds a small world in a fixed order: store first, then the two managers on an inactive object,
 * then catalogue, sprites and extra scene content, and last activation and one frame. Tests
 * therefore see an ItemManager that has already loaded everything they prepared.
 */
#include "tests/economy/ItemWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/store/MemoryStore.h"
#include "story/StoryManager.h"

namespace rt {

ItemWorld::ItemWorld(const StoreSetup& store, const std::string& catalogText, const SpriteRegistry* sprites,
                     const SceneSetup& scene) {
    world.SetStore(std::make_unique<MemoryStore>());
    if (store) store(world.Store());
    GameObject& managers = world.CreateObject("Managers");
    // The object stays inactive until the setup is done. Active from the start, the manager could
    // wake before its resources and sprites are set.
    managers.SetActive(false);
    items_ = &managers.AddComponent<ItemManager>();
    managers.AddComponent<StoryManager>();
    if (!catalogText.empty()) {
        static std::atomic<int> serial{0};
        // CTest runs tests as parallel processes: the folder carries the process id too, so no
        // two of them write one catalogue file.
        auto dir = std::filesystem::path(testing::TempDir()) /
                   ("items-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "ItemConfig.json") << catalogText;
        // The manager only receives a plain pointer, so the ItemWorld keeps the Resources object
        // alive.
        resources_ = std::make_unique<Resources>(dir);
        items_->resources = resources_.get();
    }
    items_->sprites = sprites;
    if (scene) scene(world, *items_);
    managers.SetActive(true);
    world.Step(1.0 / 60.0);
}

}  // namespace rt
