#pragma once
// The board's operations, apart from the transport: each takes the request's parts and returns the status
// and JSON body to answer with. Every write is checked in the same order: device id, token, rate, body.

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "server/store/StorePool.h"

namespace board {

struct ApiReply {
    int status = 200;
    std::string body;
    int retryAfterSeconds = 0;  // set on 429
};

struct ApiLimits {
    int writesPerWindow = 30;  // a game posts at each game over: a handful a minute at most
    int windowSeconds = 60;
    // Registrations from one client address an hour: room for players behind one carrier's NAT, not for
    // filling the board with made-up devices.
    int registrationsPerHour = 100;
};

struct RankingQuery {
    std::string_view around;  // device the page is centred on; empty for the top of the board
    std::string_view device;  // the asking device, for nameSet; defaults to `around`
    std::string_view count;   // rows wanted; empty for the default page size
};

class BoardApi final {
public:
    using Clock = std::function<int64_t()>;  // seconds since the epoch

    BoardApi(StorePool& pool, ApiLimits limits, Clock clock = SystemSeconds);

    ApiReply Version() const;
    ApiReply Holder();
    ApiReply Ranking(std::string_view categoryKey, const RankingQuery& query);
    // `address` is the client's IP address as text.
    ApiReply Register(std::string_view body, std::string_view address);
    ApiReply PostValues(std::string_view id, std::string_view authorization, std::string_view body);
    ApiReply SetName(std::string_view id, std::string_view authorization, std::string_view body);
    ApiReply SetTitle(std::string_view id, std::string_view authorization, std::string_view body);

    static int64_t SystemSeconds();

private:
    using WriteFn = std::function<ApiReply(Store&, const nlohmann::json&)>;
    ApiReply Write(std::string_view id, std::string_view authorization, std::string_view body,
                   const WriteFn& fn);

    StorePool& pool_;
    ApiLimits limits_;
    Clock clock_;
};

}  // namespace board
