#pragma once
// Reads the --store setting: "sqlite:PATH", "redis://HOST:PORT" or "redis+unix:SOCKET_PATH". A Redis
// password is passed apart from it, so it never shows in a command line or a log.

#include <functional>
#include <memory>
#include <string>

#include "server/store/Store.h"

namespace board {

using StoreOpener = std::function<std::unique_ptr<Store>()>;

// Throws std::invalid_argument with a readable reason for a setting it cannot read.
StoreOpener StoreOpenerFor(const std::string& setting, const std::string& redisPassword = {});

}  // namespace board
