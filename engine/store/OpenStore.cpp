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

constexpr const char* kNotKept = "; progress made now is not kept when the game closes";

// The stand-in when the file cannot be written: the game runs, and says progress is not kept.
std::unique_ptr<KeyValueStore> Unsaved() { return std::make_unique<MemoryStore>(false); }

// SQLite takes a file shorter than its header for an empty database and would overwrite it.
std::optional<std::string> TooShort(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const auto size = fs::file_size(file, ec);
    if (ec || size == 0 || size >= 100) return std::nullopt;
    return "too short to be a database (" + std::to_string(size) + " bytes)";
}

std::unique_ptr<KeyValueStore> MoveAsideAndBeginAfresh(const fs::path& file, const std::string& why) {
    std::error_code ec;
    std::optional<fs::path> aside = MoveAside(file, ec);
    if (!aside) {
        LogError("store: ", file, " is damaged (", why, ") and cannot be moved aside: ", ec.message(),
                 kNotKept);
        return Unsaved();
    }
    LogWarning("store: ", file, " is damaged (", why, "); moved it to ", *aside,
               " and started a fresh store");
    SqliteStore::OpenResult fresh = SqliteStore::Open(file);
    if (fresh.store) return std::move(fresh.store);
    LogError("store: cannot create a fresh ", file, ": ", fresh.message, kNotKept);
    return Unsaved();
}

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
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        LogError("store: cannot create the data folder ", dataDir, ": ", ec.message(), kNotKept);
        return Unsaved();
    }
    const fs::path file = dataDir / "railtop.db";
    if (std::optional<std::string> why = TooShort(file)) return MoveAsideAndBeginAfresh(file, *why);
    SqliteStore::OpenResult opened = SqliteStore::Open(file);
    if (opened.store) return std::move(opened.store);
    if (opened.error == SqliteStore::OpenError::Damaged) return MoveAsideAndBeginAfresh(file, opened.message);

    // Not proven damaged: the file stays exactly as it is, and is read if it can be.
    auto read = std::make_unique<MemoryStore>(false);
    std::string readMessage;
    if (fs::is_regular_file(file, ec)) {
        SqliteStore::OpenError readError = SqliteStore::ReadInto(file, *read, readMessage);
        if (readError == SqliteStore::OpenError::None) {
            LogWarning("store: ", file, " can be read but not written (", opened.message, ")", kNotKept);
            return read;
        }
        if (readError == SqliteStore::OpenError::Damaged) return MoveAsideAndBeginAfresh(file, readMessage);
    }
    LogError("store: cannot use ", file, " (", opened.message, "); it is left as it is", kNotKept);
    return Unsaved();
}

}  // namespace rt
