/*
 * Runs HttpClient against an HTTPS test server and checks addresses, certificates, size caps,
 * redirects, cancelling and the moment at which callbacks run. The fixture registers its routes
 * and starts the server, Request fills in a request that should succeed, and Fetch sends one and
 * polls until its callback has stored an answer. Callbacks run from Poll, so a test that stops
 * polling hears nothing more. Each test gets a new fixture and with it its own server and client.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/servers/TestServers.h"

namespace rt {
namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // The numbers in the paths come from regex captures, so the target picks its own answer:
    // /bytes/3 returns "xxx".
    void SetUp() override {
        server.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        // set_content hands over the whole body, so its length is announced in a header and an
        // answer over the cap can be noticed early.
        server.server().Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
        });
        // Chunked: no length announced, so only the write callback can hold the cap.
        server.server().Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // Captured by value below, because httplib calls the provider after this handler has
            // returned.
            size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider("text/plain", [total](size_t offset, httplib::DataSink& sink) {
                // httplib calls this repeatedly with the offset reached so far. For 9001 the
                // pieces are 4096, 4096 and 809 bytes, and the call at offset 9001 ends the body.
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                std::string piece(std::min<size_t>(total - offset, 4096), 'y');
                return sink.write(piece.data(), piece.size());
            });
        });
        // Each hop redirects to the next lower number, so /hops/N takes N redirects to arrive. The
        // address is built when the request comes in, after the server has started.
        server.server().Get(R"(/hops/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            if (left == 0)
                res.set_content("arrived", "text/plain");
            else
                res.set_redirect(server.Url("/hops/" + std::to_string(left - 1)));
        });
        server.Start();
    }

    // Tests change one field of this request to provoke one kind of failure. Its time limits of 1
    // and 2 seconds are shorter than the 10 seconds Fetch waits.
    HttpRequest Request(std::string_view target) {
        HttpRequest r;
        r.url = server.Url(target);
        r.caFile = server.CaFile();
        r.connectSeconds = 1;
        r.totalSeconds = 2;
        return r;
    }

    // Polls like a frame loop until the answer arrives.
    HttpResponse Fetch(const HttpRequest& request) {
        std::optional<HttpResponse> answer;
        client.Get(request, [&](const HttpResponse& r) { answer = r; });
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!answer && std::chrono::steady_clock::now() < end) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // After 10 seconds without an answer this records a failure but still returns a default
        // response, so the caller never reads an empty optional.
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(HttpResponse{});
    }

    // Members are destroyed in reverse order, so the client goes first, while the server still
    // exists.
    TestHttpsServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, AnswerArrivesFromPollOnly) {
    bool called = false;
    client.Get(Request("/hello"), [&](const HttpResponse&) { called = true; });
    // No Poll has run yet, so the callback must not have run either, however fast the server is.
    EXPECT_FALSE(called);
    EXPECT_EQ(client.InFlight(), 1u);
    HttpResponse r = Fetch(Request("/hello"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello");
}

TEST_F(HttpClientTest, OnlyHttpsAddressesAreTried) {
    // Refused addresses are reported through the callback like any other answer; Fetch would
    // otherwise time out.
    for (const char* url :
         {"http://127.0.0.1/hello", "file:///etc/passwd", "ftp://127.0.0.1/", "", "HTTPS"}) {
        HttpRequest r = Request("/hello");
        r.url = url;
        HttpResponse answer = Fetch(r);
        EXPECT_FALSE(answer.ok) << url;
        EXPECT_EQ(answer.error, "only https:// addresses are allowed") << url;
    }
}

TEST_F(HttpClientTest, TrustsOnlyTheGivenCertificate) {
    TestCertificate stranger;
    // Address and server stay the same and only caFile changes. An empty caFile falls back to the
    // system's certificates, which do not vouch for the test server.
    struct Case {
        const char* name;
        std::string caFile;
        bool ok;
    } cases[] = {{"the server's certificate", server.CaFile(), true},
                 {"another certificate", stranger.PemFile(), false},
                 {"the system's certificates", "", false}};
    for (const Case& c : cases) {
        HttpRequest r = Request("/hello");
        r.caFile = c.caFile;
        HttpResponse answer = Fetch(r);
        EXPECT_EQ(answer.ok, c.ok) << c.name << ": " << answer.error;
    }
}

TEST_F(HttpClientTest, CancelledRequestNeverCompletes) {
    bool called = false;
    HttpRequestId id = client.Get(Request("/hello"), [&](const HttpResponse&) { called = true; });
    // One Poll first, so that the request may already be under way when it is cancelled.
    client.Poll();
    client.Cancel(id);
    client.Cancel(id);  // twice is harmless
    EXPECT_EQ(client.InFlight(), 0u);
    // Polling for another 200 ms or more gives a late answer the chance to show up; without it the
    // callback would stay silent merely because nobody polled.
    for (int i = 0; i < 200; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, AnswerOverTheCapFails) {
    // The cap is inclusive: 1000 bytes pass under a cap of 1000 and 1001 fail. The pairs are run
    // with an announced length and with chunks, where the excess shows only as data arrives.
    struct Case {
        const char* target;
        size_t cap;
        bool ok;
    } cases[] = {{"/bytes/1000", 1000, true},
                 {"/bytes/1001", 1000, false},
                 {"/chunked/9000", 9000, true},
                 {"/chunked/9001", 9000, false},
                 {"/chunked/300000", HttpRequest::kTextCap, false}};
    for (const Case& c : cases) {
        HttpRequest r = Request(c.target);
        r.maxBytes = c.cap;
        HttpResponse answer = Fetch(r);
        EXPECT_EQ(answer.ok, c.ok) << c.target << ": " << answer.error;
        if (c.ok) {
            // The passing rows ask for exactly as many bytes as their cap.
            EXPECT_EQ(answer.body.size(), c.cap);
        } else {
            EXPECT_EQ(answer.error, "the answer is larger than " + std::to_string(c.cap) + " bytes");
        }
    }
}

TEST_F(HttpClientTest, FollowsAtMostThreeRedirects) {
    EXPECT_EQ(Fetch(Request("/hops/3")).body, "arrived");
    // This would need a fourth redirect. It must fail with an empty body instead of handing over
    // what came with the last redirect.
    HttpResponse tooFar = Fetch(Request("/hops/4"));
    EXPECT_FALSE(tooFar.ok);
    EXPECT_TRUE(tooFar.body.empty());
}

TEST_F(HttpClientTest, CompletionMayStartAnotherRequest) {
    std::optional<HttpResponse> second;
    client.Get(Request("/hello"), [&](const HttpResponse&) {
        // This Get runs inside a callback and so inside Poll: the client has to accept a new
        // request while it is still delivering an answer.
        client.Get(Request("/bytes/3"), [&](const HttpResponse& r) { second = r; });
    });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!second && std::chrono::steady_clock::now() < end) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->body, "xxx");
}

}  // namespace
}  // namespace rt
