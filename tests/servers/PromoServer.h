#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tests/servers/TestServers.h"

namespace rt {

// The data of an advertisement a well-behaved cross-promotion service sends, showing the picture
// at `pictureUrl`.
nlohmann::json GoodPromoData(const std::string& pictureUrl);

// A stand-in for the cross-promotion service on a local HTTPS server. Each base address
// "/<case>/" answers registerApp.php its own way, so one server serves a whole table of cases;
// "/img/<kind>" serves the pictures.
class PromoServer {
public:
    PromoServer();

    // The advertisement a well-behaved service sends, its picture at /img/good.
    nlohmann::json GoodAnswer() const;
    std::string Base(const std::string& caseName) const { return https.Url("/" + caseName + "/"); }
    const std::string& CaFile() const { return https.CaFile(); }
    // Query strings of the requests for `file` ("registerApp.php") so far, in order.
    std::vector<std::string> Queries(const std::string& file) const;

    TestHttpsServer https;
};

}  // namespace rt
