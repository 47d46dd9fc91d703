#pragma once
// The embedded backend: one SQLite file in WAL mode, shared by every connection and instance on one host.

#include <memory>
#include <string>

#include "server/store/Store.h"

namespace board {

std::unique_ptr<Store> OpenSqliteStore(const std::string& path);

}  // namespace board
