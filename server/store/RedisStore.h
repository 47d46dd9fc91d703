#pragma once
// The shared backend: Redis sorted sets per category, so a page around a player costs O(log n) and any
// number of service instances can serve one Redis.

#include <memory>
#include <string>

#include "server/store/Store.h"

namespace board {

struct RedisAddress {
    std::string host;  // empty when a unix socket is used
    int port = 6379;
    std::string socketPath;
    std::string password;  // empty: the server asks for none
};

std::unique_ptr<Store> OpenRedisStore(const RedisAddress& address);

}  // namespace board
