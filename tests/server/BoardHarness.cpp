/*
 * Runs service instances inside the test process and talks to them over HTTP as a device would.
 * The constructor chooses the datastore, opens one pool on it and starts instance 0. Later
 * instances share that pool and the clock `now`, so they serve one board at one time. Requests go
 * to the client of the chosen instance, and the destructor ends every serving thread before the
 * pool and the folder go away.
 */
#include "tests/server/BoardHarness.h"

#include <gtest/gtest.h>

#include <chrono>

namespace board::test {

struct BoardHarness::Instance {
    std::unique_ptr<BoardServer> server;
    std::thread serving;
    std::unique_ptr<httplib::Client> client;
    int port = 0;
};

BoardHarness::BoardHarness(Backend backend, ApiLimits limits) : limits_(limits) {
    std::string setting = "sqlite:" + (dir_.Path() / "board.db").string();
    // The Redis process must answer before the pool is built on its address, and its constructor
    // waits for that.
    if (backend == Backend::Redis) {
        redis_ = std::make_unique<RedisProcess>(dir_.Path());
        setting = redis_->StoreSetting();
    }
    pool_ = std::make_unique<StorePool>(StoreOpenerFor(setting));
    StartInstance();
}

BoardHarness::~BoardHarness() {
    // Stop makes Run return so that the join can finish. Destroying a thread that was not joined
    // would terminate the whole test program.
    for (auto& i : instances_) {
        i->client.reset();
        i->server->Stop();
        i->serving.join();
    }
}

int BoardHarness::StartInstance(const ServerConfig& base) {
    ServerConfig config = base;
    // Port 0 lets the system pick a free port, which Bind reports, so parallel test runs do not
    // collide.
    config.port = 0;
    config.threads = 8;
    config.limits = limits_;
    auto inst = std::make_unique<Instance>();
    inst->server = std::make_unique<BoardServer>(config, *pool_, [this] { return now.load(); });
    int port = inst->port = inst->server->Bind();
    // The thread holds the server's own address, which stays valid when `inst` is moved into the
    // list below.
    inst->serving = std::thread([s = inst->server.get()] { s->Run(); });
    while (!inst->server->Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    inst->client = std::make_unique<httplib::Client>("127.0.0.1", port);
    inst->client->set_connection_timeout(5);
    inst->client->set_read_timeout(5);
    instances_.push_back(std::move(inst));
    return int(instances_.size()) - 1;
}

httplib::Client& BoardHarness::Client(int instance) { return *instances_.at(instance)->client; }

int BoardHarness::Port(int instance) const { return instances_.at(instance)->port; }

std::string BoardHarness::Register(const std::string& id) {
    auto r = Send("POST", "/v1/devices", nlohmann::json{{"deviceId", id}}.dump(), "");
    EXPECT_TRUE(r && r->status == 201) << id;
    return r ? nlohmann::json::parse(r->body, nullptr, false).value("token", "") : "";
}

httplib::Result BoardHarness::Send(const std::string& method, const std::string& path,
                                   const std::string& body, const std::string& token, int instance) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    auto& c = Client(instance);
    // Any method other than PUT or GET is sent as POST.
    if (method == "PUT") return c.Put(path.c_str(), headers, body, "application/json");
    if (method == "GET") return c.Get(path.c_str(), headers);
    return c.Post(path.c_str(), headers, body, "application/json");
}

int BoardHarness::PostValues(const std::string& id, const std::string& token, int belt, int combo,
                             int score) {
    nlohmann::json body{{"beltLevel", belt}, {"coinCombo", combo}, {"score", score}};
    auto r = Send("POST", "/v1/devices/" + id + "/values", body.dump(), token);
    return r ? r->status : -1;
}

nlohmann::json BoardHarness::Get(const std::string& path, int instance) {
    auto r = Client(instance).Get(path.c_str());
    EXPECT_TRUE(r && r->status == 200) << path << " " << (r ? r->status : -1);
    return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
}

}  // namespace board::test
