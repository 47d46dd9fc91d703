#include "tests/economy/ItemWorld.h"

#include <atomic>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/store/MemoryStore.h"
#include "story/StoryManager.h"

namespace rt {

ItemWorld::ItemWorld(const StoreSetup& store, const std::string& catalogText, const SpriteRegistry* sprites,
                     const SceneSetup& scene) {
    world.SetStore(std::make_unique<MemoryStore>());
    if (store) store(world.Store());
    GameObject& managers = world.CreateObject("Managers");
    managers.SetActive(false);
    items_ = &managers.AddComponent<ItemManager>();
    managers.AddComponent<StoryManager>();
    if (!catalogText.empty()) {
        static std::atomic<int> serial{0};
        auto dir = std::filesystem::path(testing::TempDir()) / ("items" + std::to_string(serial++));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "ItemConfig.json") << catalogText;
        resources_ = std::make_unique<Resources>(dir);
        items_->resources = resources_.get();
    }
    items_->sprites = sprites;
    if (scene) scene(world, *items_);
    managers.SetActive(true);
    world.Step(1.0 / 60.0);
}

}  // namespace rt
