#pragma once

#include <cstddef>
#include <string>

namespace rt {

// One GET request and the limits it runs under. The defaults are the safe ones every caller
// gets: tests shorten the times, nobody lengthens them without a reason.
struct HttpRequest {
    static constexpr size_t kTextCap = 256 * 1024;        // a JSON answer
    static constexpr size_t kImageCap = 2 * 1024 * 1024;  // a picture

    std::string url;             // https:// only; redirects are followed only to https:// too
    size_t maxBytes = kTextCap;  // a longer answer is cut off and fails
    double connectSeconds = 5;   // TCP and TLS handshake
    double totalSeconds = 15;    // the whole exchange, redirects included
    // An answer slower than this many bytes a second for lowSpeedSeconds is given up.
    long lowSpeedBytes = 64;
    long lowSpeedSeconds = 5;
    long maxRedirects = 3;
    // A PEM file of the certificates to trust instead of the system's (a private service, a
    // test server). Empty: the system's trusted certificates.
    std::string caFile;
};

struct HttpResponse {
    bool ok = false;    // a 2xx answer, whole, within every limit
    long status = 0;    // the last HTTP status seen; 0 when none arrived
    std::string body;   // empty unless ok
    std::string error;  // why it failed, for the log
};

}  // namespace rt
