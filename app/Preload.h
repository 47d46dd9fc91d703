#pragma once

#include <filesystem>
#include <thread>

namespace rt {

// Loads what the first frame reads from disk, the fighter data and the interface font, each on
// a thread of its own while the window opens. Whoever needs one first waits for it there
// (LoadFighterData, FontLibrary) and gets exactly what loading it there would give. Kept for
// the run: the threads are joined when it goes.
class Preload final {
public:
    explicit Preload(const std::filesystem::path& assetsDir);

private:
    std::jthread fighter_;
    std::jthread font_;
};

}  // namespace rt
