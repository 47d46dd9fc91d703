#include "app/Preload.h"

#include "content/scene/FighterData.h"
#include "engine/ui/FontLibrary.h"

namespace rt {

Preload::Preload(const std::filesystem::path& assetsDir)
    : fighter_([assetsDir] { LoadFighterData(assetsDir); }),
      font_([] { FontLibrary::Shared().Available(); }) {}

}  // namespace rt
