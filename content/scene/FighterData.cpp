#include "content/scene/FighterData.h"

#include "content/fighter/FighterSkeleton.h"
#include "engine/res/Resources.h"
#include "engine/util/Log.h"

namespace rt {

std::shared_ptr<const SkeletonData> LoadFighterData() {
    // Loaded once for all fighters of all worlds; the data never changes.
    static std::shared_ptr<const SkeletonData> cache;
    if (cache) return cache;
    cache = LoadFighterSkeleton(DefaultAssetRoot());
    if (!cache) {
        LogError("fighter: fighters are drawn as a bare stand-in figure");
        auto bare = std::make_shared<SkeletonData>();
        bare->bones.push_back(BoneData{"root"});
        cache = bare;
    }
    return cache;
}

}  // namespace rt
