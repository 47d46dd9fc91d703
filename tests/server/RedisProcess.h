#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace board::test {

// A real redis-server of this test's own, on a unix socket in the given folder; stopped when destroyed.
// Throws std::runtime_error when redis-server cannot be started: the tests need it, setup installs it.
class RedisProcess final {
public:
    // With a password the server asks every connection for it.
    explicit RedisProcess(const std::filesystem::path& dir, const std::string& password = {});
    ~RedisProcess();
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    std::string StoreSetting() const { return "redis+unix:" + socket_.string(); }

private:
    std::filesystem::path socket_;
    pid_t pid_ = -1;
};

}  // namespace board::test
