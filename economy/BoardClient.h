#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "server/protocol/BoardRecords.h"

namespace rt {

// The leaderboard service's operations, over the world's HTTP client. Each starts one
// exchange and hands its checked answer to `done` from a later frame, or null when the
// exchange failed (logged once here; the device's token never is).
class BoardClient {
public:
    template <class T>
    using Done = std::function<void(const T*)>;

    // `base`: the service's https:// address with its trailing '/'. Empty: nothing is sent.
    void Configure(HttpClient* http, std::string base, std::string caFile);
    bool Configured() const { return http_ && !base_.empty(); }

    HttpRequestId FetchVersion(Done<std::string> done);
    HttpRequestId FetchHolder(Done<board::ZorvaneData> done);
    // A page of a category centred on `around` (empty: the top of the board), asked by `device`.
    HttpRequestId FetchPage(std::string_view categoryKey, std::string_view around, std::string_view device,
                            Done<board::RankingInfo> done);
    HttpRequestId Register(std::string_view deviceId, Done<board::Registration> done);
    HttpRequestId PostValues(std::string_view deviceId, std::string_view token, const board::PostData& values,
                             Done<board::PostResults> done);
    HttpRequestId SetName(std::string_view deviceId, std::string_view token, std::string_view name,
                          Done<bool> done);
    HttpRequestId SetTitle(std::string_view deviceId, std::string_view token, const board::TitleChoice& title,
                           Done<bool> done);
    void Cancel(HttpRequestId id);

    // The limits every exchange runs under (method, address and body are set per request).
    HttpRequest limits;

private:
    template <class T, class Parse>
    HttpRequestId Exchange(HttpRequest request, const char* what, Parse parse, Done<T> done);
    HttpRequest Write(HttpMethod method, std::string_view deviceId, std::string_view what,
                      std::string_view token, std::string body) const;
    std::string Url(std::string_view path) const;

    HttpClient* http_ = nullptr;
    std::string base_;
};

}  // namespace rt
