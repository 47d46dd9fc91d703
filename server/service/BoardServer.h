#pragma once
// The HTTP(S) face of the board: routes the versioned API onto BoardApi, caps bodies, logs requests
// without their secrets.

#include <cstddef>
#include <memory>
#include <string>

#include "server/service/BoardApi.h"

namespace httplib {
class Server;
}

namespace board {

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8787;       // 0 picks a free port
    std::string certPath;  // both set: HTTPS
    std::string keyPath;
    int threads = 128;  // a kept-alive connection holds a thread, so this bounds concurrent clients
    std::size_t maxBodyBytes = 4096;
    bool accessLog = false;
    // Behind a proxy: the header whose last entry is the client's address (e.g. X-Forwarded-For). Empty:
    // the connection's own peer address, which is the only one a client cannot forge.
    std::string clientAddressHeader;
    ApiLimits limits;
};

class BoardServer final {
public:
    // Throws std::runtime_error when the certificate or key cannot be used.
    BoardServer(const ServerConfig& config, StorePool& pool, BoardApi::Clock clock = BoardApi::SystemSeconds);
    ~BoardServer();

    // Binds the listening socket and returns its port; throws std::runtime_error when it cannot.
    int Bind();
    // Serves until Stop(); returns false when serving failed.
    bool Run();
    bool Running() const;
    void Stop();

private:
    void Route();

    ServerConfig config_;
    BoardApi api_;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace board
