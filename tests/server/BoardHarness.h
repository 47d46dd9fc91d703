#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "server/service/BoardServer.h"
#include "tests/engine/store/StoreTestDir.h"
#include "tests/server/RedisProcess.h"

namespace board::test {

enum class Backend { Sqlite, Redis };
inline void PrintTo(Backend b, std::ostream* os) { *os << (b == Backend::Sqlite ? "sqlite" : "redis"); }

// One datastore of the chosen kind in a fresh folder, and any number of service instances over it.
class BoardHarness final {
public:
    explicit BoardHarness(Backend backend, ApiLimits limits = {});
    ~BoardHarness();

    // Starts another instance on the same datastore and returns its index.
    int StartInstance(const ServerConfig& config = {});
    httplib::Client& Client(int instance = 0);
    int Port(int instance) const;

    std::string Register(const std::string& id);  // the device's token
    httplib::Result Send(const std::string& method, const std::string& path, const std::string& body,
                         const std::string& token, int instance = 0);
    int PostValues(const std::string& id, const std::string& token, int belt, int combo, int score);
    nlohmann::json Get(const std::string& path, int instance = 0);

    StorePool& Pool() { return *pool_; }
    const rt::test::TempDir& Dir() const { return dir_; }
    std::atomic<int64_t> now{1'000'000};

private:
    struct Instance;

    rt::test::TempDir dir_;
    std::unique_ptr<RedisProcess> redis_;
    std::unique_ptr<StorePool> pool_;
    ApiLimits limits_;
    std::vector<std::unique_ptr<Instance>> instances_;
};

}  // namespace board::test
