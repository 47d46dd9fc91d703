#include "content/scene/FighterData.h"

#include <map>
#include <mutex>

#include "content/fighter/FighterSkeleton.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

// A box along a bone, `length` long and `width` wide, in the bone's space.
PolygonAttachment Box(const char* name, float from, float length, float width) {
    const float h = width / 2;
    return {name,
            {{from, -h}, {from + length, -h}, {from + length, h}, {from, h}},
            {0, 1, 2, 0, 2, 3},
            Color::Black()};
}

// A silhouette as tall as the real fighter: a body up from the root and a head on top.
std::shared_ptr<const SkeletonData> StandInFigure() {
    auto data = std::make_shared<SkeletonData>();
    data->name = "stand-in";
    data->bones = {BoneData{"root"}, BoneData{"body", 0, 0, 0, 90, 1, 1, 1.35f, 0.4f},
                   BoneData{"head", 1, 1.35f, 0, 0, 1, 1, 0.42f, 0.34f}};
    data->slots = {SlotData{"body", 1, "body", Color::White()}, SlotData{"head", 2, "head", Color::White()}};
    Skin skin{"default", {}};
    skin.attachments[{0, "body"}] = Box("body", 0, 1.35f, 0.4f);
    skin.attachments[{1, "head"}] = Box("head", 0.03f, 0.42f, 0.34f);
    data->skins.push_back(std::move(skin));
    return data;
}

}  // namespace

std::shared_ptr<const SkeletonData> LoadFighterData(const std::filesystem::path& assetsDir) {
    // Loaded once for all fighters of all worlds; the data never changes. A load started ahead on
    // another thread holds the lock, so the first caller here waits for it instead of loading twice.
    static std::mutex lock;
    static std::map<std::filesystem::path, std::shared_ptr<const SkeletonData>> cache;
    std::lock_guard hold(lock);
    std::shared_ptr<const SkeletonData>& data = cache[assetsDir];
    if (data) return data;
    data = LoadFighterSkeleton(assetsDir);
    if (data && (data->bones.empty() || data->slots.empty())) {
        LogError("fighter: ", (assetsDir / kFighterSkeletonFile).string(), " holds no figure");
        data = nullptr;
    }
    if (!data) {
        LogError("fighter: fighters are drawn as a bare stand-in figure");
        data = StandInFigure();
    }
    return data;
}

}  // namespace rt
