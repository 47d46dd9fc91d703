#pragma once

#include <filesystem>
#include <memory>

#include "engine/store/KeyValueStore.h"

namespace rt {

// Where progress is kept: $XDG_DATA_HOME/railtop when that is an absolute path,
// else $HOME/.local/share/railtop. The app's --data-dir overrides it.
std::filesystem::path DefaultDataDir();

// Opens the store file "railtop.db" in dataDir, creating the folder. Only a file proven
// damaged (not a database, corrupt, failed check, foreign schema, too short) is renamed to
// "railtop.db.corrupt-YYYYMMDD-HHMMSS" (with its -wal and -shm), one warning names both paths,
// and a fresh store begins. Any other failure leaves the file exactly as it is: a file that
// can be read but not written is read into memory, else the store begins empty in memory;
// either way one warning says progress is not kept and the store's SavingWorks() is false.
std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& dataDir);

}  // namespace rt
