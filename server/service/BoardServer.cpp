/*
 * Puts BoardApi behind an httplib server: handlers copy path, query, header and body parts into a
 * call, and Answer writes the reply to the response. The constructor chooses plain HTTP or TLS,
 * sets the limits and registers the routes. Bind comes next, then Run, which blocks until Stop.
 * Handlers run on several pool threads at once and share one BoardApi.
 */
#include "server/service/BoardServer.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <stdexcept>

#include "server/service/Log.h"

namespace board {
namespace {

constexpr const char* kJson = "application/json";

void Answer(httplib::Response& res, const ApiReply& reply) {
    res.status = reply.status;
    if (reply.retryAfterSeconds > 0) res.set_header("Retry-After", std::to_string(reply.retryAfterSeconds));
    res.set_content(reply.body, kJson);
}

// A check of length and characters, not a full parse: "dead" passes too. It keeps other text out
// of the registration counter's key. 45 is the longest textual IPv6 form, with an IPv4 tail. The
// cast matters because isxdigit is undefined for negative char values.
bool LooksLikeIpAddress(std::string_view s) {
    if (s.empty() || s.size() > 45) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '.' && c != ':') return false;
    return true;
}

// The last entry of the proxy's header is the one the proxy itself added; earlier ones came from the client.
std::string ClientAddress(const httplib::Request& req, const std::string& header) {
    if (!header.empty() && req.has_header(header.c_str())) {
        std::string value = req.get_header_value(header.c_str());
        std::string_view last(value);
        if (auto comma = last.rfind(','); comma != std::string_view::npos) last.remove_prefix(comma + 1);
        while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
        while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
        if (LooksLikeIpAddress(last)) return std::string(last);
    }
    // Also reached when the header's last entry is not an address. Clients that end up as
    // "unknown" share one registration counter.
    return LooksLikeIpAddress(req.remote_addr) ? req.remote_addr : "unknown";
}

// One path without the other is refused, so a half-configured TLS setup stops at startup instead
// of serving plain HTTP. The SSLServer constructor does not throw on a bad certificate, hence the
// is_valid check.
std::unique_ptr<httplib::Server> MakeHttp(const ServerConfig& c) {
    if (c.certPath.empty() != c.keyPath.empty()) throw std::runtime_error("--cert and --key go together");
    if (c.certPath.empty()) return std::make_unique<httplib::Server>();
    auto tls = std::make_unique<httplib::SSLServer>(c.certPath.c_str(), c.keyPath.c_str());
    if (!tls->is_valid())
        throw std::runtime_error("cannot use certificate " + c.certPath + " with key " + c.keyPath);
    return tls;
}

}  // namespace

BoardServer::BoardServer(const ServerConfig& config, StorePool& pool, BoardApi::Clock clock)
    : config_(config), api_(pool, config.limits, std::move(clock)), http_(MakeHttp(config)) {
    int threads = config_.threads;
    // httplib takes ownership of the raw pointer. The lambda copies the thread count and so does
    // not depend on this object.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
    http_->set_payload_max_length(config_.maxBodyBytes);
    http_->set_tcp_nodelay(true);
    // Closing a connection after 1000 requests gives its thread back to waiting clients; the
    // timeouts below do the same for stalled ones.
    http_->set_keep_alive_max_count(1000);
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    Route();
}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// complete type to delete it.
BoardServer::~BoardServer() = default;

void BoardServer::Route() {
    using httplib::Request;
    using httplib::Response;
    auto& h = *http_;
    h.Get(std::string(api::kVersion), [this](const Request&, Response& res) { Answer(res, api_.Version()); });
    h.Get(std::string(api::kHolder), [this](const Request&, Response& res) { Answer(res, api_.Holder()); });
    h.Get(R"(/v1/rankings/([^/]+))", [this](const Request& req, Response& res) {
        RankingQuery q;
        // RankingQuery holds views, so these strings must live until Ranking returns. An absent
        // parameter reads as empty, which selects the default.
        std::string around = req.get_param_value("around"), device = req.get_param_value("device"),
                    count = req.get_param_value("count");
        q.around = around, q.device = device, q.count = count;
        Answer(res, api_.Ranking(req.matches[1].str(), q));
    });
    h.Post(std::string(api::kDevices), [this](const Request& req, Response& res) {
        Answer(res, api_.Register(req.body, ClientAddress(req, config_.clientAddressHeader)));
    });

    // A missing header gives an empty text, which Write answers with 401. The handlers capture
    // this lambda by copy, as they outlive Route.
    auto authorization = [](const Request& req) { return req.get_header_value("Authorization"); };
    h.Post(R"(/v1/devices/([^/]+)/values)", [this, authorization](const Request& req, Response& res) {
        Answer(res, api_.PostValues(req.matches[1].str(), authorization(req), req.body));
    });
    h.Put(R"(/v1/devices/([^/]+)/name)", [this, authorization](const Request& req, Response& res) {
        Answer(res, api_.SetName(req.matches[1].str(), authorization(req), req.body));
    });
    h.Put(R"(/v1/devices/([^/]+)/title)", [this, authorization](const Request& req, Response& res) {
        Answer(res, api_.SetTitle(req.matches[1].str(), authorization(req), req.body));
    });

    // Statuses httplib sets itself (404 route, 413 body too large, 400 bad request) get a JSON body too.
    h.set_error_handler([](const Request&, Response& res) {
        // httplib calls this for error replies from Answer too; the empty check keeps their own
        // message from being overwritten.
        if (res.body.empty())
            res.set_content(R"({"error":"http status )" + std::to_string(res.status) + "\"}", kJson);
    });
    // Catches what Guarded lets through, such as the runtime_error from NewToken. The detail goes
    // to the log, and the client sees a fixed text.
    h.set_exception_handler([](const Request& req, Response& res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        LogLine("internal error on " + req.method + " " + req.path + ": " + what);
        res.status = 500;
        res.set_content(R"({"error":"internal error"})", kJson);
    });
    if (config_.accessLog) {
        // Method, path and status only: headers carry the device tokens and are never written.
        h.set_logger([](const Request& req, const Response& res) {
            LogLine(req.method + " " + req.path + " " + std::to_string(res.status));
        });
    }
}

int BoardServer::Bind() {
    // Port 0 lets the system choose; the chosen port is stored and returned so that the caller can
    // learn it.
    if (config_.port == 0) {
        int port = http_->bind_to_any_port(config_.host);
        if (port <= 0) throw std::runtime_error("cannot listen on " + config_.host);
        config_.port = port;
    } else if (!http_->bind_to_port(config_.host, config_.port)) {
        throw std::runtime_error("cannot listen on " + config_.host + ":" + std::to_string(config_.port));
    }
    return config_.port;
}

bool BoardServer::Run() { return http_->listen_after_bind(); }

bool BoardServer::Running() const { return http_->is_running(); }

void BoardServer::Stop() { http_->stop(); }

}  // namespace board
