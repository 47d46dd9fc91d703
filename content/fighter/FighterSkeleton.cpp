/*
 * Reads the fighter's skeleton file whole into memory, in binary mode so its bytes arrive
 * unchanged, and parses the text into shared, read-only data; a file that cannot be opened never
 * reaches the parser.
 */
#include "content/fighter/FighterSkeleton.h"

#include <fstream>
#include <sstream>

#include "engine/anim/SkeletonJson.h"
#include "engine/util/Log.h"

namespace rt {

std::shared_ptr<const SkeletonData> LoadFighterSkeleton(const std::filesystem::path& assetsDir) {
    std::filesystem::path path = assetsDir / kFighterSkeletonFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogError("fighter: cannot read ", path.string());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadSkeletonJson(text.str());
}

}  // namespace rt
