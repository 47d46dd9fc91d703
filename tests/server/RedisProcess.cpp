/*
 * Starts a private redis-server as a child process for the lifetime of the object. The constructor
 * returns only once a client can connect over the socket file, and otherwise throws with no child
 * left running; the destructor ends the child and collects it.
 */
#include "tests/server/RedisProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/store/RedisStore.h"

namespace board::test {

RedisProcess::RedisProcess(const std::filesystem::path& dir, const std::string& password)
    : socket_(dir / "redis.sock") {
    // Port 0 turns TCP off, so the socket file is the only way in. Both forms of saving are off
    // because the data need not outlive the test.
    std::vector<std::string> args{"redis-server",
                                  "--port",
                                  "0",
                                  "--unixsocket",
                                  socket_.string(),
                                  "--unixsocketperm",
                                  "700",
                                  "--save",
                                  "",
                                  "--appendonly",
                                  "no",
                                  "--dir",
                                  dir.string(),
                                  "--loglevel",
                                  "warning"};
    if (!password.empty()) args.insert(args.end(), {"--requirepass", password});
    // These pointers lead into the strings of `args`, which must not change from here until
    // execvp.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        execvp(argv[0], argv.data());
        // _exit ends the failed child at once, without running the exit handlers it inherited from
        // the test program.
        _exit(127);
    }
    // Ready when a client connects; a child that ended means redis-server is missing or refused to start.
    for (int i = 0; i < 500; ++i) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error(
                "redis-server did not start (is it installed? scripts/setup.sh installs it)");
        }
        // The file can exist before the server answers, so a failed connection only means another
        // try.
        if (std::filesystem::exists(socket_)) {
            try {
                RedisAddress a;
                a.socketPath = socket_.string();
                OpenRedisStore(a);
                return;
            } catch (const std::exception&) {
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A destructor does not run when its constructor throws, so the child is killed and collected
    // here.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    throw std::runtime_error("redis-server did not answer within 5 s");
}

RedisProcess::~RedisProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

}  // namespace board::test
