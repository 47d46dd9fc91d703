#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/server/BoardHarness.h"

namespace board::test {
namespace {

// The developer certificate made by the start script, served over HTTPS and verified by a client that
// trusts only that certificate.
TEST(BoardTls, ServesHttpsWithTheDeveloperCertificate) {
    BoardHarness h(Backend::Sqlite);
    const auto certDir = h.Dir().Path() / "cert";
    std::string make =
        "bash '" RAILTOP_SOURCE_DIR "/scripts/board.sh' --make-cert '" + certDir.string() + "'";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    ServerConfig config;
    config.certPath = (certDir / "cert.pem").string();
    config.keyPath = (certDir / "key.pem").string();
    int tls = h.StartInstance(config);
    int port = h.Port(tls);

    httplib::SSLClient client("127.0.0.1", port);
    client.set_ca_cert_path(config.certPath.c_str());
    client.enable_server_certificate_verification(true);
    auto res = client.Get("/v1/version");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, R"({"serverVersion":"pineapple"})");

    // A client that does not trust the certificate is turned away, and plain HTTP gets no answer.
    httplib::SSLClient untrusting("127.0.0.1", port);
    untrusting.enable_server_certificate_verification(true);
    untrusting.set_ca_cert_path((certDir / "missing.pem").c_str());
    EXPECT_FALSE(untrusting.Get("/v1/version"));
    httplib::Client plain("127.0.0.1", port);
    plain.set_read_timeout(2);
    auto plainRes = plain.Get("/v1/version");
    EXPECT_TRUE(!plainRes || plainRes->status != 200);
}

TEST(BoardTls, RefusesAMissingCertificate) {
    StorePool pool(StoreOpenerFor("sqlite::memory:"));
    ServerConfig config;
    config.certPath = "/nonexistent/cert.pem";
    config.keyPath = "/nonexistent/key.pem";
    EXPECT_THROW(BoardServer(config, pool), std::runtime_error);
    config.keyPath.clear();
    EXPECT_THROW(BoardServer(config, pool), std::runtime_error);
}

}  // namespace
}  // namespace board::test
