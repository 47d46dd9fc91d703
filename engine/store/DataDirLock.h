#pragma once

#include <filesystem>

namespace rt {

// One copy of the game per data folder: holds an exclusive lock on "railtop.lock" in it for
// as long as it lives, so a second copy started on the same folder finds it taken.
class DataDirLock final {
public:
    explicit DataDirLock(const std::filesystem::path& dataDir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Another copy holds the folder. When the lock cannot be taken for another reason (a
    // read-only folder, no file handles left) this stays false and the store decides.
    bool HeldElsewhere() const { return heldElsewhere_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace rt
