#include "app/Preload.h"

#include "content/scene/FighterData.h"
#include "engine/audio/SdlMixerOutput.h"
#include "engine/ui/FontLibrary.h"

namespace rt {

Preload::Preload(const std::filesystem::path& assetsDir, bool soundDevice)
    : fighter_([assetsDir] { LoadFighterData(assetsDir); }),
      font_([] { FontLibrary::Shared().Available(); }) {
    if (soundDevice) sound_ = std::jthread(LoadMixerLibrary);
}

}  // namespace rt
