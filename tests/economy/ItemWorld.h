#pragma once

#include <functional>
#include <memory>
#include <string>

#include "economy/ItemManager.h"
#include "engine/res/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"

namespace rt {

// The item manager with a story manager in a bare world: the store is prepared first, an
// optional catalogue text and sprite registry stand in for the game's, then one frame runs.
class ItemWorld {
public:
    using StoreSetup = std::function<void(KeyValueStore&)>;
    using SceneSetup = std::function<void(World&, ItemManager&)>;

    // An empty catalogue text means the shipped catalogue; `scene` adds content before waking.
    explicit ItemWorld(const StoreSetup& store = {}, const std::string& catalogText = {},
                       const SpriteRegistry* sprites = nullptr, const SceneSetup& scene = {});

    World world;
    ItemManager& Items() { return *items_; }
    KeyValueStore& Store() { return world.Store(); }

private:
    std::unique_ptr<Resources> resources_;
    ItemManager* items_ = nullptr;
};

}  // namespace rt
