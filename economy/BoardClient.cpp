/*
 * Builds one HTTP request per leaderboard operation and sends them all through Exchange, which
 * parses the answer and calls `done`. Each request starts as a copy of `limits`; the writes that
 * need the device's token are put together in Write. Configure has to come first: without a client
 * and a base address nothing is sent and `done` is not called at all.
 */
#include "economy/BoardClient.h"

#include "economy/BoardJson.h"
#include "engine/net/Url.h"
#include "engine/util/Log.h"

namespace rt {

void BoardClient::Configure(HttpClient* http, std::string base, std::string caFile) {
    http_ = http;
    base_ = std::move(base);
    // Kept in `limits` so that each request copies it; replacing `limits` as a whole afterwards
    // would drop it.
    limits.caFile = std::move(caFile);
}

std::string BoardClient::Url(std::string_view path) const {
    // The API's paths begin with '/', the base ends with one.
    return base_ + std::string(path.substr(path.starts_with('/') ? 1 : 0));
}

// Gives 0 when nothing was sent, an id that Cancel skips. `what` is held as a bare pointer until
// the answer arrives, so it must outlive the request; the callers pass literals. The callback
// captures nothing of this BoardClient.
template <class T, class Parse>
HttpRequestId BoardClient::Exchange(HttpRequest request, const char* what, Parse parse, Done<T> done) {
    if (!Configured()) return 0;
    return http_->Send(request, [what, parse, done = std::move(done)](const HttpResponse& r) {
        T value{};
        std::string error = r.error;
        // r.ok is tested first, so a failed transfer keeps its own error text and the parser gives
        // the reason only for a body it has refused.
        if (r.ok && parse(r.body, value, error)) {
            // `value` lives in this callback alone: `done` must copy what it wants to keep.
            if (done) done(&value);
            return;
        }
        LogWarning("leaderboards: ", what, " failed: ", error);
        if (done) done(nullptr);
    });
}

HttpRequest BoardClient::Write(HttpMethod method, std::string_view deviceId, std::string_view what,
                               std::string_view token, std::string body) const {
    HttpRequest r = limits;
    r.method = method;
    r.url = Url(std::string(board::api::kDevices) + "/" + UrlEscape(deviceId) + "/" + std::string(what));
    r.body = std::move(body);
    r.headers.push_back("Authorization: Bearer " + std::string(token));
    r.maxRedirects = 0;  // a write and its token go to the service's own address only
    return r;
}

namespace {

// For writes whose answer holds nothing to read: r.ok is enough. The assignment both accepts the
// answer and makes `done` receive a pointer to true.
bool AnyAnswer(std::string_view, bool& accepted, std::string&) { return accepted = true; }

}  // namespace

HttpRequestId BoardClient::FetchVersion(Done<std::string> done) {
    HttpRequest r = limits;
    r.url = Url(board::api::kVersion);
    return Exchange<std::string>(r, "the server version", ParseServerVersion, std::move(done));
}

HttpRequestId BoardClient::FetchHolder(Done<board::ZorvaneData> done) {
    HttpRequest r = limits;
    r.url = Url(board::api::kHolder);
    return Exchange<board::ZorvaneData>(r, "the title holder", ParseZorvaneData, std::move(done));
}

HttpRequestId BoardClient::FetchPage(std::string_view categoryKey, std::string_view around,
                                     std::string_view device, Done<board::RankingInfo> done) {
    HttpRequest r = limits;
    // The three values are escaped because they become part of the address; an empty `around` is
    // still sent, as an empty parameter.
    r.url = Url(std::string(board::api::kRankings) + UrlEscape(categoryKey) + "?around=" + UrlEscape(around) +
                "&device=" + UrlEscape(device));
    return Exchange<board::RankingInfo>(r, "a ranking page", ParseRankingInfo, std::move(done));
}

// Does not go through Write, since there is no token yet: it comes with this answer.
HttpRequestId BoardClient::Register(std::string_view deviceId, Done<board::Registration> done) {
    HttpRequest r = limits;
    r.method = HttpMethod::Post;
    r.url = Url(board::api::kDevices);
    r.body = DeviceJson(deviceId);
    return Exchange<board::Registration>(r, "registering this device", ParseRegistration, std::move(done));
}

HttpRequestId BoardClient::PostValues(std::string_view deviceId, std::string_view token,
                                      const board::PostData& values, Done<board::PostResults> done) {
    return Exchange<board::PostResults>(
        Write(HttpMethod::Post, deviceId, "values", token, PostDataJson(values)),
        "posting the player's values", ParsePostResults, std::move(done));
}

HttpRequestId BoardClient::SetName(std::string_view deviceId, std::string_view token, std::string_view name,
                                   Done<bool> done) {
    return Exchange<bool>(Write(HttpMethod::Put, deviceId, "name", token, NameJson(name)),
                          "registering the name", AnyAnswer, std::move(done));
}

HttpRequestId BoardClient::SetTitle(std::string_view deviceId, std::string_view token,
                                    const board::TitleChoice& title, Done<bool> done) {
    return Exchange<bool>(Write(HttpMethod::Put, deviceId, "title", token, TitleJson(title)),
                          "picking the title", AnyAnswer, std::move(done));
}

void BoardClient::Cancel(HttpRequestId id) {
    if (http_ && id) http_->Cancel(id);
}

}  // namespace rt
