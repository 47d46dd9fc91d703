#include "engine/store/OpenStore.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the store file and its WAL companions to a name not yet taken; returns the new name.
std::optional<fs::path> MoveAside(const fs::path& file, std::error_code& ec) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    fs::path aside = base;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) return std::nullopt;
    // A WAL left beside a fresh file would be replayed into it, so it must go too.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = file.string() + suffix;
        if (fs::exists(companion, ec)) fs::rename(companion, aside.string() + suffix, ec);
        if (ec) return std::nullopt;
    }
    return aside;
}

std::unique_ptr<KeyValueStore> InMemory() { return std::make_unique<MemoryStore>(); }

}  // namespace

fs::path DefaultDataDir() {
    // Relative XDG paths are to be ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "railtop";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "railtop";
    LogWarning("store: neither XDG_DATA_HOME nor HOME is set; keeping progress in ./railtop-data");
    return fs::path("railtop-data");
}

std::unique_ptr<KeyValueStore> OpenStore(const fs::path& dataDir) {
    const char* const memoryOnly = "; progress is kept in memory only until the game closes";
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        LogError("store: cannot create the data folder ", dataDir, ": ", ec.message(), memoryOnly);
        return InMemory();
    }
    const fs::path file = dataDir / "railtop.db";
    SqliteStore::OpenResult opened = SqliteStore::Open(file);
    if (opened.store) return std::move(opened.store);

    if (opened.error == SqliteStore::OpenError::Busy) {
        LogError("store: ", file, " is in use by another process (", opened.message, ")", memoryOnly);
        return InMemory();
    }
    if (opened.error == SqliteStore::OpenError::CannotOpen && !fs::exists(file, ec)) {
        LogError("store: cannot create ", file, ": ", opened.message, memoryOnly);
        return InMemory();
    }
    // Damaged or unreadable: keep the file for a person to look at, never wipe it.
    std::optional<fs::path> aside = MoveAside(file, ec);
    if (!aside) {
        LogError("store: ", file, " is unusable (", opened.message,
                 ") and cannot be moved aside: ", ec.message(), memoryOnly);
        return InMemory();
    }
    LogWarning("store: ", file, " is unusable (", opened.message, "); moved it to ", *aside,
               " and started a fresh store");
    SqliteStore::OpenResult fresh = SqliteStore::Open(file);
    if (fresh.store) return std::move(fresh.store);
    LogError("store: cannot create a fresh ", file, ": ", fresh.message, memoryOnly);
    return InMemory();
}

}  // namespace rt
