/*
 * Runs https requests side by side on one libcurl multi handle. Send makes a Transfer, checks the
 * request with Refusal, sets up an easy handle with Configure and adds it to the multi handle.
 * Poll then drives the network, Finish turns an ended exchange into a response, and Poll passes
 * that to the completion. A request that cannot start is marked finished at once and leaves
 * through Poll in the same way. The curl calls go through a table of function pointers, so none
 * may run before CurlReady has returned true.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>

#include "engine/util/Log.h"
#include "engine/util/SharedLibrary.h"

namespace rt {

namespace {

// libcurl and the many libraries under it are opened with the first request, not mapped at
// every start: most starts never reach a service. These are the calls this file makes.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};
CurlLibrary curl;

bool OpenCurl() {
    // Static, so the library stays loaded while the pointers bound from it are in use.
    static SharedLibrary library("libcurl.so.4");
    const bool found = library.Bind(curl.global_init, "curl_global_init") &&
                       library.Bind(curl.easy_init, "curl_easy_init") &&
                       library.Bind(curl.easy_setopt, "curl_easy_setopt") &&
                       library.Bind(curl.easy_getinfo, "curl_easy_getinfo") &&
                       library.Bind(curl.easy_strerror, "curl_easy_strerror") &&
                       library.Bind(curl.easy_cleanup, "curl_easy_cleanup") &&
                       library.Bind(curl.multi_init, "curl_multi_init") &&
                       library.Bind(curl.multi_add_handle, "curl_multi_add_handle") &&
                       library.Bind(curl.multi_remove_handle, "curl_multi_remove_handle") &&
                       library.Bind(curl.multi_perform, "curl_multi_perform") &&
                       library.Bind(curl.multi_info_read, "curl_multi_info_read") &&
                       library.Bind(curl.multi_cleanup, "curl_multi_cleanup") &&
                       library.Bind(curl.slist_append, "curl_slist_append") &&
                       library.Bind(curl.slist_free_all, "curl_slist_free_all");
    if (!found) {
        LogError("net: cannot load libcurl (", library.Error(), "); outside services are off");
        return false;
    }
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        LogError("net: libcurl could not start; outside services are off");
        return false;
    }
    return true;
}

bool CurlReady() {
    // Runs OpenCurl once for the whole process; a failure is remembered and not tried again.
    static const bool ready = OpenCurl();
    return ready;
}

// The lower bound matters, because curl takes a timeout of 0 as its default or as no limit. So 0
// becomes 1 ms, 5 becomes 5000 and 7200 is cut to 3600000.
long Milliseconds(double seconds) { return static_cast<long>(std::clamp(seconds, 0.001, 3600.0) * 1000); }

}  // namespace

// Curl keeps the addresses of this object, its error buffer and its sent body while the exchange
// runs, so it lives behind a unique_ptr and does not move when the list grows.
struct HttpClient::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    size_t cap = 0;
    bool tooBig = false;
    bool finished = false;
    std::string body;
    std::string sent;               // the request body, alive while curl reads it
    curl_slist* headers = nullptr;  // freed with the easy handle
    Completion done;
    HttpResponse response;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

// The cap is enforced here, whatever the answer's headers claimed.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<HttpClient::Transfer*>(user);
    size_t n = size * count;
    // The body never outgrows the cap, so the subtraction cannot wrap. With a cap of 100 and 90
    // bytes held, a piece of 10 fits and one of 11 ends the transfer.
    if (n > t.cap - t.body.size()) {
        // Lets Finish report the size, since curl itself sees just a failed write.
        t.tooBig = true;
        return CURL_WRITEFUNC_ERROR;
    }
    t.body.append(data, n);
    return n;
}

void Configure(CURL* e, const HttpRequest& r, HttpClient::Transfer& t) {
    curl.easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // Curl reads -1 as no limit; the clamp turns it into 0, and 5 into 3.
    curl.easy_setopt(e, CURLOPT_MAXREDIRS, std::clamp(r.maxRedirects, 0L, 3L));
    curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caFile.empty()) {
        curl.easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
        curl.easy_setopt(e, CURLOPT_CAPATH, nullptr);  // that file alone, not the system's folder too
    }
    curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.connectSeconds));
    curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(r.totalSeconds));
    // Zero would switch curl's slow-transfer check off, so both values are at least 1.
    curl.easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, std::max(r.lowSpeedBytes, 1L));
    curl.easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(r.lowSpeedSeconds, 1L));
    // Ends the exchange early when the answer announces a larger size; WriteBody catches one that
    // announces none.
    curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(e, CURLOPT_USERAGENT, "Railtop");
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl.easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    // Poll finds the Transfer again from the easy handle through this pointer.
    curl.easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (r.method != HttpMethod::Get) {
        // Curl does not copy POSTFIELDS, so the body is copied here before its address is handed
        // over, and the caller's request may go once Send returns.
        t.sent = r.body;
        curl.easy_setopt(e, CURLOPT_POST, 1L);
        // A PUT is set up as a POST with another verb, so both send their body from memory.
        if (r.method == HttpMethod::Put) curl.easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
        curl.easy_setopt(e, CURLOPT_POSTFIELDS, t.sent.c_str());
        curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.sent.size()));
        t.headers = curl.slist_append(t.headers, ("Content-Type: " + r.contentType).c_str());
        t.headers = curl.slist_append(t.headers, "Expect:");  // no 100-continue round trip
    }
    for (const std::string& h : r.headers) t.headers = curl.slist_append(t.headers, h.c_str());
    if (t.headers) curl.easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

// Why a request cannot be sent as it is, or empty.
std::string Refusal(const HttpRequest& r) {
    if (!r.url.starts_with("https://")) return "only https:// addresses are allowed";
    if (r.body.size() > HttpRequest::kBodyCap)
        return "the request body is larger than " + std::to_string(HttpRequest::kBodyCap) + " bytes";
    auto unsafe = [](const std::string& line) {
        // The count of 3 takes in the literal's closing zero, so a zero byte, where c_str would
        // cut the line short, is refused along with CR and LF.
        return line.size() > HttpRequest::kHeaderCap || line.find_first_of("\r\n", 0, 3) != std::string::npos;
    };
    if (unsafe(r.contentType) || std::any_of(r.headers.begin(), r.headers.end(), unsafe))
        return "a header line is too long or holds a line break";
    return {};
}

// May run twice, or on a request that never started: null fields are skipped, so no curl pointer
// is called when curl was not loaded. The easy handle must leave the multi handle before its
// cleanup, and the header list goes last because curl does not copy it.
void Release(void* multi, HttpClient::Transfer& t) {
    if (t.easy) {
        curl.multi_remove_handle(static_cast<CURLM*>(multi), t.easy);
        curl.easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.headers) curl.slist_free_all(t.headers);
    t.headers = nullptr;
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // Open exchanges end here without their completions being called.
    for (auto& t : transfers_) Release(multi_, *t);
    if (multi_) curl.multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpRequestId HttpClient::Send(const HttpRequest& request, Completion done) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->cap = request.maxBytes;
    t->done = std::move(done);
    HttpRequestId id = t->id;
    transfers_.push_back(std::move(t));
    Transfer& transfer = *transfers_.back();

    if (std::string refusal = Refusal(request); !refusal.empty()) {
        transfer.response.error = refusal;
        transfer.finished = true;
        return id;
    }
    // Comes after Refusal, so a refused request does not load curl.
    if (!multi_ && CurlReady()) multi_ = curl.multi_init();
    CURL* easy = multi_ ? curl.easy_init() : nullptr;
    if (!easy) {
        transfer.response.error = "the network library could not start";
        transfer.finished = true;
        return id;
    }
    Configure(easy, request, transfer);
    transfer.easy = easy;
    curl.multi_add_handle(static_cast<CURLM*>(multi_), easy);
    return id;
}

void HttpClient::Cancel(HttpRequestId id) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [id](const auto& t) { return t->id == id; });
    if (it == transfers_.end()) return;
    // Curl must let go of the handle before the Transfer it points to is destroyed.
    Release(multi_, **it);
    transfers_.erase(it);
}

void HttpClient::Finish(Transfer& t, int curlCode) {
    HttpResponse& r = t.response;
    // Read before Release destroys the handle; a failed exchange keeps its status too.
    curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    // Size is tested first, because a stop in WriteBody also arrives as a curl write error.
    if (t.tooBig || curlCode == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the answer is larger than " + std::to_string(t.cap) + " bytes";
    } else if (curlCode != CURLE_OK) {
        r.error = curl.easy_strerror(static_cast<CURLcode>(curlCode));
        if (t.error[0]) r.error += std::string(" (") + t.error + ")";
    } else if (r.status < 200 || r.status >= 300) {
        r.error = "HTTP " + std::to_string(r.status);
    } else {
        r.ok = true;
        r.body = std::move(t.body);
    }
    Release(multi_, t);
    t.finished = true;
}

void HttpClient::Poll() {
    if (transfers_.empty()) return;
    if (auto* multi = static_cast<CURLM*>(multi_)) {
        int running = 0;
        curl.multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl.multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl.easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
            // The result is passed by value, since m is no longer valid once Finish has removed
            // the handle.
            if (t) Finish(*t, m->data.result);
        }
    }
    // Completions may start or cancel requests, so they run after the list is settled.
    for (auto& t : transfers_)
        if (t->finished) done_.push_back(std::move(t));
    std::erase(transfers_, nullptr);
    // A completion may call Send or Cancel, which change transfers_, but not Poll, which would
    // change done_ during this walk.
    for (auto& t : done_)
        if (t->done) t->done(t->response);
    done_.clear();
}

}  // namespace rt
