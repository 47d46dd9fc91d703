#include <SDL.h>

#include "app/Runs.h"
#include "engine/util/Log.h"

namespace rt {

void ReportAnotherCopy(const std::filesystem::path& dataDir, bool window) {
    // Two copies on one folder would each overwrite the other's progress.
    LogError("railtop: another copy of the game is running on ", dataDir, "; close it first");
    if (window)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Railtop", "游戏已在运行中，请先关闭另一个窗口。",
                                 nullptr);
}

}  // namespace rt
