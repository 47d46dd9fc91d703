/*
 * Takes a flock on a file in the data folder at construction and keeps the descriptor open until
 * destruction; only a lock held by someone else sets heldElsewhere_, other failures are just
 * logged.
 */
#include "engine/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/util/Log.h"

namespace rt {

DataDirLock::DataDirLock(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path file = dataDir / "railtop.lock";
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, which would hold
    // the lock after the game ends.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder
    if (fd_ < 0) {
        LogWarning("store: cannot open the lock file ", file, ": ", std::strerror(errno),
                   "; a second copy of the game on this folder would not be noticed");
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EWOULDBLOCK)
        heldElsewhere_ = true;
    else
        LogWarning("store: cannot lock ", file, ": ", std::strerror(errno),
                   "; a second copy of the game on this folder would not be noticed");
    ::close(fd_);
    fd_ = -1;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace rt
