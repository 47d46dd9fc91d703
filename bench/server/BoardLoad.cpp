// Load run against running railtop-board instances on loopback: registers players, then has concurrent
// clients mix ranking page reads and value posts for a fixed time. Prints one JSON line per phase.

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/protocol/BoardRecords.h"

namespace {

using Clock = std::chrono::steady_clock;

// The defaults describe a run against one instance on port 8787. A --ports flag replaces that list
// instead of adding to it.
struct Options {
    std::vector<int> ports{8787};
    int players = 100'000;
    int clients = 64;
    double seconds = 30;
    double readShare = 0.8;
    std::string label = "board";
};

struct Player {
    std::string id;
    std::string token;
};

// One thread's results for one phase. Each client thread fills its own Tally, so recording a
// request needs no lock.
struct Tally {
    std::vector<double> latenciesMs;
    long errors = 0;
};

[[noreturn]] void Usage() {
    std::fputs(
        "usage: bench_board_load [--ports P1,P2,...] [--players N] [--clients N] [--seconds S]\n"
        "                        [--read-share F] [--label TEXT]\n"
        "Only loopback: every request goes to 127.0.0.1.\n",
        stderr);
    std::exit(2);
}

// Flags come in pairs with their value, so each pass consumes two arguments and a flag left
// without a value ends in Usage. Counts are raised to at least 1 and the time and share are
// clamped. Since atoi gives 0 for text that is no number, "--clients abc" runs one client.
Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (i + 1 >= argc) Usage();
        std::string v = argv[++i];
        if (flag == "--ports") {
            o.ports.clear();
            // Splits the list at its commas. For "8787,8788" the first comma is at 4, which yields
            // 8787 and moves on to 5. The next search finds none, so substr takes the rest of the
            // text and the loop ends.
            for (size_t at = 0; at < v.size();) {
                size_t comma = v.find(',', at);
                o.ports.push_back(std::atoi(v.substr(at, comma - at).c_str()));
                at = comma == std::string::npos ? v.size() : comma + 1;
            }
        } else if (flag == "--players")
            o.players = std::max(1, std::atoi(v.c_str()));
        else if (flag == "--clients")
            o.clients = std::max(1, std::atoi(v.c_str()));
        else if (flag == "--seconds")
            o.seconds = std::clamp(std::atof(v.c_str()), 0.1, 600.0);
        else if (flag == "--read-share")
            o.readShare = std::clamp(std::atof(v.c_str()), 0.0, 1.0);
        else if (flag == "--label")
            o.label = v;
        else
            Usage();
    }
    return o;
}

// Each client thread gets its own connection and keeps it open, so later requests do not pay for a
// new TCP handshake. The timeouts are in seconds and turn an unresponsive server into a failed
// request instead of an endless wait.
std::unique_ptr<httplib::Client> Connect(int port) {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", port);
    c->set_keep_alive(true);
    c->set_tcp_nodelay(true);
    c->set_connection_timeout(5);
    c->set_read_timeout(5);
    return c;
}

// Both ends of each range can occur. The caller passes its own generator, so threads share no
// random state.
std::string ValuesBody(std::mt19937& rng) {
    nlohmann::json j{{"beltLevel", std::uniform_int_distribution(0, 40)(rng)},
                     {"coinCombo", std::uniform_int_distribution(0, 500)(rng)},
                     {"score", std::uniform_int_distribution(0, 200'000)(rng)}};
    return j.dump();
}

// The result is empty when no response arrived, so a broken connection and any status other than
// 200 both count as failure.
bool Post(httplib::Client& c, const Player& p, const std::string& body) {
    httplib::Headers h{{"Authorization", "Bearer " + p.token}};
    auto r = c.Post(("/v1/devices/" + p.id + "/values").c_str(), h, body, "application/json");
    return r && r->status == 200;
}

// Merges the tallies of all threads before sorting, because percentiles of single threads cannot
// be combined afterwards. The request count and rate include failed requests, since Timed records
// a latency for those too.
void Report(const Options& o, const char* phase, std::vector<Tally>& tallies, double seconds) {
    std::vector<double> all;
    long errors = 0;
    for (auto& t : tallies) {
        all.insert(all.end(), t.latenciesMs.begin(), t.latenciesMs.end());
        errors += t.errors;
    }
    std::sort(all.begin(), all.end());
    // Picks the sample at rank q of the sorted list. With 200 samples, 0.50 reads index 100 and
    // 0.99 reads index 198. The min keeps the index inside the list, and an empty list gives 0.
    auto at = [&](double q) {
        return all.empty() ? 0.0 : all[std::min(all.size() - 1, size_t(q * all.size()))];
    };
    nlohmann::json line{
        {"label", o.label},     {"phase", phase},       {"instances", o.ports.size()},
        {"clients", o.clients}, {"players", o.players}, {"requests", all.size()},
        {"errors", errors},     {"seconds", seconds},   {"requests_per_second", all.size() / seconds},
        {"p50_ms", at(0.50)},   {"p99_ms", at(0.99)},   {"max_ms", all.empty() ? 0.0 : all.back()}};
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
}

// Runs fn(client, thread index, tally) on every client thread and reports the phase.
template <typename Fn>
void Phase(const Options& o, const char* name, Fn fn) {
    // Sized before any thread starts and never resized, so the reference each thread holds to its
    // own entry stays valid.
    std::vector<Tally> tallies(o.clients);
    std::vector<std::thread> threads;
    auto start = Clock::now();
    for (int t = 0; t < o.clients; ++t) {
        // The thread index is copied because the loop goes on changing it. The other captures can
        // be references, since all threads are joined before this function returns. Clients are
        // dealt out to the ports in turn: 64 clients on 2 ports make 32 each.
        threads.emplace_back([&, t] {
            auto client = Connect(o.ports[t % o.ports.size()]);
            fn(*client, t, tallies[t]);
        });
    }
    for (auto& th : threads) th.join();
    Report(o, name, tallies, std::chrono::duration<double>(Clock::now() - start).count());
}

// Takes the time of one request, whether it succeeds or not. The clock is read again before the
// latency is stored, so growth of the vector is not part of the figure.
template <typename Fn>
void Timed(Tally& tally, Fn request) {
    auto begin = Clock::now();
    bool ok = request();
    tally.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    if (!ok) ++tally.errors;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = Parse(argc, argv);
    std::vector<Player> players(o.players);
    // A random prefix for this run's device ids keeps them from clashing with players an earlier
    // run registered, as registration counts only a 201 as success.
    const std::string run = std::to_string(std::random_device{}() % 1'000'000);

    // Every client registers its share of the players and posts their first values.
    Phase(o, "register", [&](httplib::Client& c, int t, Tally& tally) {
        std::mt19937 rng(t);
        // Client t takes players t, t + clients, t + 2 * clients and so on. With 64 clients,
        // client 1 has 1, 65, 129. No index falls to two threads, so they can write into the
        // shared vector without a lock.
        for (int i = t; i < o.players; i += o.clients) {
            Player& p = players[i];
            p.id = "load" + run + "p" + std::to_string(i);
            Timed(tally, [&] {
                auto r = c.Post(board::api::kDevices.data(), nlohmann::json{{"deviceId", p.id}}.dump(),
                                "application/json");
                if (!r || r->status != 201) return false;
                p.token = nlohmann::json::parse(r->body, nullptr, false).value("token", "");
                return true;
            });
            Timed(tally, [&] { return Post(c, p, ValuesBody(rng)); });
        }
    });

    // The clients check this flag between requests, so a request under way when time runs out
    // still finishes. The reported seconds are therefore measured and can exceed the requested
    // ones.
    std::atomic<bool> stop{false};
    std::thread timer([&] {
        std::this_thread::sleep_for(std::chrono::duration<double>(o.seconds));
        stop = true;
    });
    // The players are only read from here on. Their ids and tokens were written by threads that
    // the first phase has already joined.
    Phase(o, "mixed", [&](httplib::Client& c, int t, Tally& tally) {
        std::mt19937 rng(1000 + t);
        // These integer ranges include both ends, hence players - 1 for the last index.
        std::uniform_int_distribution<int> pick(0, o.players - 1), category(0, 2);
        std::uniform_real_distribution<double> share(0, 1);
        tally.latenciesMs.reserve(200'000);
        while (!stop) {
            const Player& p = players[pick(rng)];
            // The draw lies from 0 up to but not including 1, so a share of 0.8 makes about four
            // in five requests reads, and 0 sends only posts.
            if (share(rng) < o.readShare) {
                std::string path = std::string(board::api::kRankings) +
                                   std::string(board::CategoryKey(board::Category(category(rng)))) +
                                   "?around=" + p.id;
                Timed(tally, [&] {
                    auto r = c.Get(path.c_str());
                    return r && r->status == 200;
                });
            } else {
                // Built before the clock starts, so the latency covers only the request.
                std::string body = ValuesBody(rng);
                Timed(tally, [&] { return Post(c, p, body); });
            }
        }
    });
    // Clients leave their loop only once the timer has set the flag, so this wait is short. It is
    // still needed, because destroying a thread that was not joined terminates the program.
    timer.join();
    return 0;
}
