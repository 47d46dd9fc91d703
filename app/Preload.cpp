#include "app/Preload.h"

#include "content/scene/FighterData.h"
#include "engine/ui/FontLibrary.h"

namespace rt {

Preload::Preload(const std::filesystem::path& assetsDir)
    : loader_([assetsDir] {
          LoadFighterData(assetsDir);
          FontLibrary::Shared().Available();
      }) {}

}  // namespace rt
