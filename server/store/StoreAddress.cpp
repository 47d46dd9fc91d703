/*
 * Turns a store setting into a function that opens a new connection on each call. The setting is
 * checked at once and a malformed one throws std::invalid_argument, while connection failures
 * appear only when the function is called. The returned functions hold copies of the path or
 * address, so they outlive the arguments.
 */
#include "server/store/StoreAddress.h"

#include <charconv>
#include <stdexcept>

#include "server/store/RedisStore.h"
#include "server/store/SqliteStore.h"

namespace board {
namespace {

bool StartsWith(const std::string& s, std::string_view prefix) {
    // compare clamps the length, so a setting shorter than the prefix is simply unequal.
    return s.compare(0, prefix.size(), prefix) == 0;
}

RedisAddress TcpAddress(const std::string& hostPort) {
    RedisAddress a;
    // "cache:6380" splits into host and port; without a colon the whole text is the host and the
    // port stays 6379.
    auto colon = hostPort.rfind(':');
    a.host = hostPort.substr(0, colon);
    if (colon != std::string::npos) {
        std::string_view p(hostPort.c_str() + colon + 1);
        auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), a.port);
        // The end check refuses trailing characters, as in "63x"; an empty port fails in
        // from_chars.
        if (ec != std::errc() || end != p.data() + p.size() || a.port <= 0 || a.port > 65535)
            throw std::invalid_argument("bad redis port in '" + hostPort + "'");
    }
    if (a.host.empty()) throw std::invalid_argument("redis address needs a host");
    return a;
}

}  // namespace

StoreOpener StoreOpenerFor(const std::string& setting, const std::string& redisPassword) {
    if (StartsWith(setting, "sqlite:")) {
        std::string path = setting.substr(7);
        if (path.empty()) throw std::invalid_argument("sqlite store needs a file path");
        return [path] { return OpenSqliteStore(path); };
    }
    if (StartsWith(setting, "redis://")) {
        std::string rest = setting.substr(8);
        // Drops one trailing slash, which would otherwise end up in the port or host.
        if (!rest.empty() && rest.back() == '/') rest.pop_back();
        RedisAddress a = TcpAddress(rest);
        a.password = redisPassword;
        return [a] { return OpenRedisStore(a); };
    }
    if (StartsWith(setting, "redis+unix:")) {
        RedisAddress a;
        a.socketPath = setting.substr(11);
        a.password = redisPassword;
        if (a.socketPath.empty()) throw std::invalid_argument("redis unix socket needs a path");
        return [a] { return OpenRedisStore(a); };
    }
    throw std::invalid_argument("unknown store '" + setting +
                                "' (use sqlite:PATH, redis://HOST:PORT or redis+unix:SOCKET)");
}

}  // namespace board
