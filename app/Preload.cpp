#include "app/Preload.h"

#include <malloc.h>

#include "content/scene/FighterData.h"
#include "engine/ui/FontLibrary.h"

namespace rt {

Preload::Preload(const std::filesystem::path& assetsDir)
    : loader_([assetsDir] {
          LoadFighterData(assetsDir);
          FontLibrary::Shared().Available();
          // The fighter data's parse leaves megabytes freed in this thread's malloc arena, which
          // the main thread never allocates from; give those pages back before the thread ends.
          malloc_trim(0);
      }) {}

}  // namespace rt
