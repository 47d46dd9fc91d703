#pragma once

#include <filesystem>
#include <thread>

namespace rt {

// Loads what the first frame reads from disk while the window opens: the fighter data, which
// the scene needs first, then the interface font, one after the other on a thread of their own
// (two threads at once slowed the window's creation more). Whoever needs one first waits for it
// there (LoadFighterData, FontLibrary) and gets exactly what loading it there would give. Kept
// for the run: the thread is joined when it goes.
class Preload final {
public:
    explicit Preload(const std::filesystem::path& assetsDir);

private:
    std::jthread loader_;
};

}  // namespace rt
