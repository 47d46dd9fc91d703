// railtop-board: the leaderboard service. Serves until SIGINT or SIGTERM.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "server/service/BoardServer.h"
#include "server/service/Log.h"
#include "server/store/StoreAddress.h"

namespace {

constexpr const char* kUsage = R"(usage: railtop-board [options]
  --store SETTING         sqlite:PATH (default sqlite:railtop-board.db), redis://HOST:PORT
                          or redis+unix:SOCKET_PATH
  --host ADDRESS          address to listen on (default 127.0.0.1)
  --port N                port to listen on (default 8787, 0 for any free port)
  --cert FILE --key FILE  serve HTTPS with this certificate chain and private key (PEM)
  --threads N             request threads, the most clients served at once (default 128)
  --max-body BYTES        largest request body accepted (default 4096)
  --writes-per-minute N   writes allowed per device each minute (default 30)
  --registrations-per-hour N
                          registrations allowed per client address each hour (default 100)
  --client-address-header NAME
                          behind a proxy: the header whose last entry is the client's address
                          (e.g. X-Forwarded-For); without it the connection's peer address counts
  --access-log            log method, path and status of every request
The Redis password, if the server wants one, is read from RAILTOP_BOARD_REDIS_PASSWORD.
)";

struct Options {
    std::string store = "sqlite:railtop-board.db";
    board::ServerConfig server;
};

int ToInt(const std::string& flag, const std::string& text, int lowest) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // Empty text needs its own test, since strtol then leaves `end` on the terminator, as after a
    // good number. "80x" fails on the 'x', and a number too large for long comes back as the
    // largest long, which is over the limit.
    if (text.empty() || *end != '\0' || v < lowest || v > 1'000'000'000) {
        std::fprintf(stderr, "railtop-board: %s needs a whole number of at least %d\n", flag.c_str(), lowest);
        // Usage errors end with status 2, while a server that cannot start gives 1.
        std::exit(2);
    }
    return int(v);
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Takes the next argument as it is, even one beginning with "--", and moves `i` past it so
        // the loop does not read it as a flag. Call it once per flag.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "railtop-board: %s needs a value\n%s", flag.c_str(), kUsage);
                std::exit(2);
            }
            return argv[++i];
        };
        if (flag == "--store")
            o.store = value();
        else if (flag == "--host")
            o.server.host = value();
        else if (flag == "--port")
            o.server.port = ToInt(flag, value(), 0);
        else if (flag == "--cert")
            o.server.certPath = value();
        else if (flag == "--key")
            o.server.keyPath = value();
        else if (flag == "--threads")
            o.server.threads = ToInt(flag, value(), 1);
        else if (flag == "--max-body")
            o.server.maxBodyBytes = size_t(ToInt(flag, value(), 64));
        else if (flag == "--writes-per-minute")
            o.server.limits.writesPerWindow = ToInt(flag, value(), 1);
        else if (flag == "--registrations-per-hour")
            o.server.limits.registrationsPerHour = ToInt(flag, value(), 1);
        else if (flag == "--client-address-header")
            o.server.clientAddressHeader = value();
        else if (flag == "--access-log")
            o.server.accessLog = true;
        else if (flag == "--help" || flag == "-h") {
            // Help that was asked for goes to stdout with status 0; the same text after a wrong
            // option goes to stderr.
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else {
            std::fprintf(stderr, "railtop-board: unknown option %s\n%s", flag.c_str(), kUsage);
            std::exit(2);
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    // Signals are taken by sigwait below, never by a request thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the mask of the one that creates it, so this must come before the
    // pool, the server and the serving thread are made.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then returns an error and does not end the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        const char* redisPassword = std::getenv("RAILTOP_BOARD_REDIS_PASSWORD");
        // getenv gives null for an unset variable, and a string must not be built from null, so no
        // password becomes an empty one.
        board::StorePool pool(board::StoreOpenerFor(options.store, redisPassword ? redisPassword : ""));
        pool.Acquire();  // fail now, not on the first request, when the datastore is unreachable
        // Declared after the pool, so the server is destroyed first and the pool outlives it.
        board::BoardServer server(options.server, pool);
        // With --port 0 the system picks the port, so the log line takes the number Bind returns,
        // not the option.
        int port = server.Bind();
        bool tls = !options.server.certPath.empty();
        board::LogLine(std::string("serving ") + (tls ? "https" : "http") + "://" + options.server.host +
                       ":" + std::to_string(port) + " on " + options.store);
        // Written by the serving thread and read after join, which orders the two accesses, so a
        // plain bool is enough.
        bool served = true;
        std::thread serving([&] { served = server.Run(); });
        int signal = 0;
        // A signal that arrived since the mask was set is still pending and ends this wait at
        // once.
        sigwait(&stopSignals, &signal);
        board::LogLine("stopping");
        // Stop has to come first: join waits until Run has returned.
        server.Stop();
        serving.join();
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        board::LogLine(std::string("cannot start: ") + e.what());
        return 1;
    }
}
