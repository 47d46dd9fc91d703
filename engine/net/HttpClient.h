#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace rt {

using HttpRequestId = uint64_t;

// Asynchronous HTTP GET on one libcurl multi handle. Nothing blocks: Poll() moves every
// exchange on as far as it can without waiting and calls the completions of those that have
// ended, on the calling (main) thread. Until the first request nothing of curl is set up.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a request; `done` (may be empty) is called from a later Poll(), never from here,
    // also when the request is refused at once (not https, no curl).
    HttpRequestId Get(const HttpRequest& request, Completion done);
    // Ends the exchange without calling its completion; an unknown or finished id is ignored.
    void Cancel(HttpRequestId id);
    void Poll();
    size_t InFlight() const { return transfers_.size(); }

    struct Transfer;  // one exchange, defined with the client

private:
    void Finish(Transfer& t, int curlCode);

    void* multi_ = nullptr;  // CURLM*, made with the first request
    HttpRequestId nextId_ = 1;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<std::unique_ptr<Transfer>> done_;  // reused while completions run
};

}  // namespace rt
