#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>

#include "engine/util/Log.h"

namespace rt {

namespace {

bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

long Milliseconds(double seconds) { return static_cast<long>(std::clamp(seconds, 0.001, 3600.0) * 1000); }

}  // namespace

struct HttpClient::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    size_t cap = 0;
    bool tooBig = false;
    bool finished = false;
    std::string body;
    Completion done;
    HttpResponse response;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

// The cap is enforced here, whatever the answer's headers claimed.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<HttpClient::Transfer*>(user);
    size_t n = size * count;
    if (n > t.cap - t.body.size()) {
        t.tooBig = true;
        return CURL_WRITEFUNC_ERROR;
    }
    t.body.append(data, n);
    return n;
}

void Configure(CURL* e, const HttpRequest& r, HttpClient::Transfer& t) {
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, std::clamp(r.maxRedirects, 0L, 3L));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caFile.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);  // that file alone, not the system's folder too
    }
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.connectSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(r.totalSeconds));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, std::max(r.lowSpeedBytes, 1L));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(r.lowSpeedSeconds, 1L));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Railtop");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& t : transfers_)
        if (t->easy) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
        }
    if (multi) curl_multi_cleanup(multi);
}

HttpRequestId HttpClient::Get(const HttpRequest& request, Completion done) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->cap = request.maxBytes;
    t->done = std::move(done);
    HttpRequestId id = t->id;
    transfers_.push_back(std::move(t));
    Transfer& transfer = *transfers_.back();

    if (!request.url.starts_with("https://")) {
        transfer.response.error = "only https:// addresses are allowed";
        transfer.finished = true;
        return id;
    }
    if (!multi_ && CurlReady()) multi_ = curl_multi_init();
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        transfer.response.error = "the network library could not start";
        transfer.finished = true;
        return id;
    }
    Configure(easy, request, transfer);
    transfer.easy = easy;
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    return id;
}

void HttpClient::Cancel(HttpRequestId id) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [id](const auto& t) { return t->id == id; });
    if (it == transfers_.end()) return;
    if (CURL* easy = (*it)->easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
        curl_easy_cleanup(easy);
    }
    transfers_.erase(it);
}

void HttpClient::Finish(Transfer& t, int curlCode) {
    HttpResponse& r = t.response;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (t.tooBig || curlCode == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the answer is larger than " + std::to_string(t.cap) + " bytes";
    } else if (curlCode != CURLE_OK) {
        r.error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
        if (t.error[0]) r.error += std::string(" (") + t.error + ")";
    } else if (r.status < 200 || r.status >= 300) {
        r.error = "HTTP " + std::to_string(r.status);
    } else {
        r.ok = true;
        r.body = std::move(t.body);
    }
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    t.finished = true;
}

void HttpClient::Poll() {
    if (transfers_.empty()) return;
    if (auto* multi = static_cast<CURLM*>(multi_)) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
            if (t) Finish(*t, m->data.result);
        }
    }
    // Completions may start or cancel requests, so they run after the list is settled.
    for (auto& t : transfers_)
        if (t->finished) done_.push_back(std::move(t));
    std::erase(transfers_, nullptr);
    for (auto& t : done_)
        if (t->done) t->done(t->response);
    done_.clear();
}

}  // namespace rt
