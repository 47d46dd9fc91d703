#pragma once

#include <filesystem>
#include <memory>

#include "engine/store/KeyValueStore.h"

namespace rt {

// Where progress is kept: $XDG_DATA_HOME/railtop when that is an absolute path,
// else $HOME/.local/share/railtop. The app's --data-dir overrides it.
std::filesystem::path DefaultDataDir();

// Opens the store file "railtop.db" in dataDir, creating the folder. A file that is not a
// usable store is renamed to "railtop.db.corrupt-YYYYMMDD-HHMMSS" (with its -wal and -shm),
// one warning names both paths, and a fresh store begins. When no file can be used at all
// (read-only folder, store held by another process), the error is logged and an in-memory
// store is returned, so the game always starts.
std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& dataDir);

}  // namespace rt
