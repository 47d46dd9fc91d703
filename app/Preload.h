#pragma once

#include <filesystem>
#include <thread>

namespace rt {

// Loads what the first frame reads from disk, each on a thread of its own while the window
// opens: the fighter data, the interface font and, for a run with a sound device, the sound
// library. Whoever needs one first waits for it there (LoadFighterData, FontLibrary,
// OpenAudioOutput) and gets exactly what loading it there would give. Kept for the run: the
// threads are joined when it goes.
class Preload final {
public:
    Preload(const std::filesystem::path& assetsDir, bool soundDevice);

private:
    std::jthread fighter_;
    std::jthread font_;
    std::jthread sound_;
};

}  // namespace rt
