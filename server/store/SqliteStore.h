#pragma once
// The embedded backend: one SQLite file in WAL mode, shared by every connection and instance on one host.
// Rows and pages come from an index in O(log n + page); a player's rank is a count over the index above
// him, O(rank), which is why a board of millions belongs on Redis.

#include <memory>
#include <string>

#include "server/store/Store.h"

namespace board {

std::unique_ptr<Store> OpenSqliteStore(const std::string& path);

}  // namespace board
