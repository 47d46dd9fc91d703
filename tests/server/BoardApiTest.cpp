/*
 * Drives the ranking service over real HTTP and checks status codes, JSON replies and stored rows,
 * once for each kind of datastore. A test registers devices to get their tokens, posts values with
 * those tokens, and reads the pages or the title holder back. Tests about limits build a second
 * harness with small allowances, and others start a further service instance on the same
 * datastore. Time is the harness's own counter, so a test gets past a limit window by adding
 * seconds to it instead of sleeping.
 */
#include <gtest/gtest.h>

#include <vector>

#include "server/protocol/BoardRecords.h"
#include "server/service/Tokens.h"
#include "tests/server/BoardHarness.h"

namespace board::test {
namespace {

using nlohmann::json;

class BoardApiTest : public testing::TestWithParam<Backend> {
protected:
    // Ids of the rows of a page, top first.
    static std::vector<std::string> Ids(const json& page) {
        std::vector<std::string> ids;
        for (const auto& row : page["playerData"]) ids.push_back(row["id"]);
        return ids;
    }
    // Both strings go into the URL unescaped, so callers pass only URL-safe text. Get records a
    // failure for any status but 200, which is why tests of refused queries go through Client()
    // instead.
    json Page(const std::string& category, const std::string& around, int count) {
        return h.Get("/v1/rankings/" + category + "?around=" + around + "&count=" + std::to_string(count));
    }

    // GoogleTest builds a new fixture for each test and sets the parameter before that, so
    // GetParam() works in this initializer and each test starts with an empty datastore.
    BoardHarness h{GetParam()};
};

TEST_P(BoardApiTest, PagesAroundTheFirstAMiddleAndTheLastPlayer) {
    // p0 scores 900 ... p8 scores 100: rank k+1 is p<k>.
    for (int k = 0; k < 9; ++k) {
        std::string id = "p" + std::to_string(k);
        // The three numbers are belt level, coin combo and score. Only the score differs here, so
        // it alone decides the order.
        ASSERT_EQ(h.PostValues(id, h.Register(id), 0, 0, 900 - 100 * k), 200);
    }
    struct Case {
        std::string around;
        int midPos;
        std::vector<std::string> ids;
        int firstRank;
    };
    // The page slides at the ends of the board instead of shrinking. With five rows p4 sits in the
    // middle at index 2, while p0 has nobody above and lands at index 0, and p8 has nobody below
    // and lands at index 4.
    for (const Case& c :
         {Case{"p0", 0, {"p0", "p1", "p2", "p3", "p4"}, 1}, Case{"p4", 2, {"p2", "p3", "p4", "p5", "p6"}, 3},
          Case{"p8", 4, {"p4", "p5", "p6", "p7", "p8"}, 5}}) {
        json page = Page("score", c.around, 5);
        EXPECT_EQ(Ids(page), c.ids) << c.around;
        EXPECT_EQ(page["generalData"]["midPos"], c.midPos) << c.around;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(page["playerData"][i]["ranking"], c.firstRank + i) << c.around;
            // The score follows from the rank. Around p4 the first rank is 3, so row 0 must show
            // 900 - 100 * 2 = 700, which is what p2 posted.
            EXPECT_EQ(page["playerData"][i]["score"], 900 - 100 * (c.firstRank - 1 + i)) << c.around;
        }
    }
    // A page larger than the board holds everyone; no `around` gives the top.
    EXPECT_EQ(Ids(Page("score", "p4", 20)).size(), 9u);
    EXPECT_EQ(Ids(h.Get("/v1/rankings/score?count=2")), (std::vector<std::string>{"p0", "p1"}));
}

TEST_P(BoardApiTest, TiesRankWhoReachedTheValueFirst) {
    std::string a = h.Register("alpha"), b = h.Register("bravo"), c = h.Register("charlie");
    // The posting order charlie, alpha, bravo differs from both the registration order and the
    // alphabet, so the expected page can come only from who reached 7 first.
    ASSERT_EQ(h.PostValues("charlie", c, 0, 7, 0), 200);
    ASSERT_EQ(h.PostValues("alpha", a, 0, 7, 0), 200);
    ASSERT_EQ(h.PostValues("bravo", b, 0, 7, 0), 200);
    EXPECT_EQ(Ids(Page("coinCombo", "alpha", 3)), (std::vector<std::string>{"charlie", "alpha", "bravo"}));
    // Posting the same value again keeps the earlier place; a lower one changes nothing.
    ASSERT_EQ(h.PostValues("charlie", c, 0, 7, 0), 200);
    ASSERT_EQ(h.PostValues("charlie", c, 0, 3, 0), 200);
    EXPECT_EQ(Ids(Page("coinCombo", "alpha", 3)), (std::vector<std::string>{"charlie", "alpha", "bravo"}));
    // Players who never scored tie at 0 in the order they registered.
    EXPECT_EQ(Ids(Page("score", "alpha", 3)), (std::vector<std::string>{"alpha", "bravo", "charlie"}));
}

TEST_P(BoardApiTest, HolderIsTheBestTitleRecordAndTiesKeepTheEarlierOne) {
    std::string a = h.Register("alpha"), b = h.Register("bravo");
    // A belt level of 15 is not enough for the title, so the holder reply has a false result but
    // still carries the server version.
    ASSERT_EQ(h.PostValues("alpha", a, 15, 0, 0), 200);
    json none = h.Get("/v1/holder");
    EXPECT_FALSE(none["result"]);
    EXPECT_EQ(none["serverVersion"], "pineapple");

    ASSERT_EQ(h.PostValues("alpha", a, 20, 0, 0), 200);
    ASSERT_EQ(h.Send("PUT", "/v1/devices/alpha/name", R"({"name":"Alpha"})", a)->status, 200);
    ASSERT_EQ(h.Send("PUT", "/v1/devices/alpha/title", R"({"weapon":"sword1h7","hat":"hat3"})", a)->status,
              200);
    json held = h.Get("/v1/holder");
    // The whole object is compared, so an extra field fails the test as much as a missing or wrong
    // one.
    EXPECT_EQ(held, (json{{"serverVersion", "pineapple"},
                          {"result", true},
                          {"deviceId", "alpha"},
                          {"name", "Alpha"},
                          {"weapon", "sword1h7"},
                          {"hat", "hat3"},
                          {"beltLevel", 20}}));

    // An equal record must not take the title: bravo's 20 leaves alpha in place, and it needs 21
    // to pass.
    ASSERT_EQ(h.PostValues("bravo", b, 20, 0, 0), 200);
    EXPECT_EQ(h.Get("/v1/holder")["deviceId"], "alpha");
    ASSERT_EQ(h.PostValues("bravo", b, 21, 0, 0), 200);
    json taken = h.Get("/v1/holder");
    EXPECT_EQ(taken["deviceId"], "bravo");
    // Bravo never sent a name or a title look, so the defaults must appear. Anything of alpha's
    // here would mean that the old holder's details outlived the change.
    EXPECT_EQ(taken["name"], "");
    EXPECT_EQ(taken["weapon"], "fist0");
    EXPECT_EQ(taken["hat"], "hat0");
    EXPECT_EQ(taken["beltLevel"], 21);
}

TEST_P(BoardApiTest, WritesWithoutTheDevicesOwnTokenAreRefused) {
    std::string a = h.Register("alpha"), b = h.Register("bravo");
    struct Route {
        std::string method, path, body;
    };
    const std::vector<Route> routes{
        {"POST", "/v1/devices/alpha/values", R"({"beltLevel":30,"coinCombo":5,"score":9})"},
        {"PUT", "/v1/devices/alpha/name", R"({"name":"Thief"})"},
        {"PUT", "/v1/devices/alpha/title", R"({"weapon":"axe2","hat":"hat9"})"}};
    struct Auth {
        std::string header;
        int status;
    };
    // 401 answers a request that brings no bearer token at all: no header, another scheme or
    // nothing after the word. 403 answers a token that is there but is not alpha's. The last row
    // adds one character to the right token, so comparing only a prefix would let it through.
    const std::vector<Auth> auths{{"", 401},
                                  {"Basic " + a, 401},
                                  {"Bearer ", 401},
                                  {"Bearer " + std::string(64, '0'), 403},
                                  {"Bearer " + b, 403},
                                  {"Bearer " + a + "x", 403}};
    for (const Route& r : routes) {
        for (const Auth& auth : auths) {
            httplib::Headers headers;
            if (!auth.header.empty()) headers.emplace("Authorization", auth.header);
            // The client is used directly because Send puts "Bearer " before any token and could
            // not produce the other headers.
            auto res = r.method == "PUT"
                           ? h.Client().Put(r.path.c_str(), headers, r.body, "application/json")
                           : h.Client().Post(r.path.c_str(), headers, r.body, "application/json");
            // The result is empty when the connection itself failed, and reading its status would
            // then be invalid.
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, auth.status) << r.path << " with '" << auth.header << "'";
        }
    }
    // Unknown device, with a real token of another one.
    EXPECT_EQ(h.PostValues("nobody", a, 1, 1, 1), 404);

    // Status codes alone would not show a write that was refused but still stored. The row must
    // look as it did after registration, and the 30 in the refused body would have been enough to
    // make alpha the holder.
    json row = Page("beltLevel", "alpha", 2)["playerData"][0];
    EXPECT_EQ(row["id"], "alpha");
    EXPECT_EQ(row["beltLevel"], 0);
    EXPECT_EQ(row["name"], "");
    EXPECT_FALSE(h.Get("/v1/holder")["result"]);
    // The right token still works.
    EXPECT_EQ(h.PostValues("alpha", a, 16, 0, 0), 200);
}

TEST_P(BoardApiTest, BadBodiesAreRefusedAndNothingIsStored) {
    std::string a = h.Register("alpha");
    struct Case {
        std::string path, body;
        int status;
    };
    const std::string values = "/v1/devices/alpha/values", name = "/v1/devices/alpha/name",
                      title = "/v1/devices/alpha/title";
    // 400 is for a body that cannot be read as the expected record: broken JSON, a missing field
    // or a wrong type. 422 is for a readable record with a value outside the rules, and 413 for a
    // body that is too long. So 2147483647 is a valid integer but too high a score and gives 422,
    // while the twenty-digit number does not fit 64 bits, is parsed as floating point and gives
    // 400.
    const std::vector<Case> cases{
        {values, R"({"beltLevel":-1,"coinCombo":0,"score":0})", 422},
        {values, R"({"beltLevel":0,"coinCombo":-5,"score":0})", 422},
        {values, R"({"beltLevel":0,"coinCombo":0,"score":-100})", 422},
        {values, R"({"beltLevel":100001,"coinCombo":0,"score":0})", 422},
        {values, R"({"beltLevel":0,"coinCombo":0,"score":2147483647})", 422},
        {values, R"({"beltLevel":0,"coinCombo":0,"score":99999999999999999999})", 400},
        {values, R"({"beltLevel":0,"coinCombo":0,"score":1.5})", 400},
        {values, R"({"beltLevel":0,"coinCombo":0,"score":"7"})", 400},
        {values, R"({"beltLevel":0,"coinCombo":0})", 400},
        {values, R"({"beltLevel":0,"coinCombo":0,"score":)", 400},
        {values, R"([1,2,3])", 400},
        {values, "", 400},
        {values, R"({"pad":")" + std::string(5000, 'x') + R"("})", 413},
        {name, R"({"name":"abc"})", 422},
        {name, R"({"name":"abcd1"})", 422},
        {name, R"({"name":""})", 422},
        {name, R"({"name":"Robert'); DROP TABLE devices;--"})", 422},
        {name, R"({"name":")" + std::string(17, 'a') + R"("})", 422},
        {name, R"({"name":42})", 400},
        {name, R"({"nom":"Abcd"})", 400},
        {title, R"({"weapon":"Sword!","hat":"hat0"})", 422},
        {title, R"({"weapon":"fist0","hat":""})", 422},
        {title, R"({"weapon":"fist0"})", 400},
    };
    for (const Case& c : cases) {
        // Only the values route takes POST; name and title are replaced with PUT.
        auto res = h.Send(c.path == values ? "POST" : "PUT", c.path, c.body, a);
        ASSERT_TRUE(res) << c.body;
        EXPECT_EQ(res->status, c.status) << c.path << " " << c.body.substr(0, 80);
        // A refusal must also explain itself. The default "" makes a reply without an error field
        // fail like one with an empty text.
        EXPECT_NE(json::parse(res->body, nullptr, false).value("error", ""), "") << c.body.substr(0, 80);
    }
    json row = Page("score", "alpha", 1)["playerData"][0];
    EXPECT_EQ(row, (json{{"id", "alpha"},
                         {"name", ""},
                         {"beltLevel", 0},
                         {"coinCombo", 0},
                         {"score", 0},
                         {"ranking", 1}}));
    // Weapon and hat are not part of a ranking row, so they are read from the store itself to show
    // that no refused title body reached it.
    auto profile = h.Pool().Acquire()->ProfileOf("alpha");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->weapon, "fist0");
    EXPECT_EQ(profile->hat, "hat0");
    // The highest reachable values and a good name still pass.
    EXPECT_EQ(h.PostValues("alpha", a, 100000, 1000000, 100000000), 200);
    // Four letters is the shortest name accepted, one more than the refused "abc".
    EXPECT_EQ(h.Send("PUT", name, R"({"name":"AbCd"})", a)->status, 200);
    EXPECT_TRUE(Page("score", "alpha", 1)["nameSet"]);
}

TEST_P(BoardApiTest, RegistrationKeepsOnlyTheTokensDigest) {
    std::string token = h.Register("alpha");
    EXPECT_EQ(token.size(), 64u);
    EXPECT_NE(h.Register("bravo"), token);
    // The store answers to the digest, not to the token itself.
    auto store = h.Pool().Acquire();
    // AdmitWrite compares what it is given with the stored value. The digest is admitted and the
    // raw token is not, so the token itself is not what the store keeps.
    EXPECT_EQ(store->AdmitWrite("alpha", HashToken(token), {}), Admission::Admitted);
    EXPECT_EQ(store->AdmitWrite("alpha", token, {}), Admission::WrongToken);
    EXPECT_EQ(store->AdmitWrite("ghost", HashToken(token), {}), Admission::UnknownDevice);

    // Registering an id twice is a conflict. If it issued a fresh token instead, anyone could take
    // over a device by its id, and the last check of this test would fail.
    EXPECT_EQ(h.Send("POST", "/v1/devices", R"({"deviceId":"alpha"})", "")->status, 409);
    // An id that is empty, has a space or a brace, or runs to 65 characters is a string of the
    // wrong form and gives 422. A number or plain text in place of the record gives 400, as for
    // the other routes.
    for (std::string bad :
         {std::string(R"({"deviceId":""})"), std::string(R"({"deviceId":"a b"})"),
          std::string(R"({"deviceId":"x}y"})"), R"({"deviceId":")" + std::string(65, 'a') + R"("})"})
        EXPECT_EQ(h.Send("POST", "/v1/devices", bad, "")->status, 422) << bad;
    EXPECT_EQ(h.Send("POST", "/v1/devices", R"({"deviceId":7})", "")->status, 400);
    EXPECT_EQ(h.Send("POST", "/v1/devices", "not json", "")->status, 400);
    // The first token still belongs to alpha.
    EXPECT_EQ(h.PostValues("alpha", token, 1, 1, 1), 200);
}

TEST_P(BoardApiTest, RankingQueriesAreChecked) {
    h.Register("alpha");
    struct Case {
        std::string path;
        int status;
    };
    // A category or player that does not exist gives 404, and a malformed parameter gives 400. The
    // first id decodes to "a b", which no device can have. The count runs from 1 to 101, both
    // included, and must be a number to its last character, so "5x" is not read as 5.
    for (const Case& c :
         {Case{"/v1/rankings/level?around=alpha", 404}, Case{"/v1/rankings/score?around=ghost", 404},
          Case{"/v1/rankings/score?around=a%20b", 400}, Case{"/v1/rankings/score?count=0", 400},
          Case{"/v1/rankings/score?count=102", 400}, Case{"/v1/rankings/score?count=5x", 400},
          Case{"/v1/rankings/score?around=alpha&count=101", 200}}) {
        auto res = h.Client().Get(c.path.c_str());
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
    }
}

TEST_P(BoardApiTest, WritesAreLimitedPerDeviceAndWindow) {
    // Three writes per device in 60 seconds. This harness has its own datastore; the fixture's one
    // keeps the default limits and is not used here.
    BoardHarness limited(GetParam(), ApiLimits{3, 60});
    std::string a = limited.Register("alpha"), b = limited.Register("bravo");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(limited.PostValues("alpha", a, 0, 0, i), 200);
    // Send is used instead of PostValues because the test needs the reply's headers, not only its
    // status.
    auto refused =
        limited.Send("POST", "/v1/devices/alpha/values", R"({"beltLevel":0,"coinCombo":0,"score":99})", a);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_FALSE(refused->get_header_value("Retry-After").empty());
    // The last admitted write had score 3, so a 99 here would mean that the refused one was
    // stored.
    EXPECT_EQ(limited.Get("/v1/rankings/score?count=1")["playerData"][0]["score"], 3);
    // Another device has its own allowance; the next window opens again.
    EXPECT_EQ(limited.PostValues("bravo", b, 0, 0, 1), 200);
    // A full window's length is added, so the clock is past the old window wherever in it the
    // writes fell.
    limited.now += 60;
    EXPECT_EQ(limited.PostValues("alpha", a, 0, 0, 99), 200);
}

TEST_P(BoardApiTest, RegistrationsAreLimitedPerClientAddress) {
    // The third limit is the number of registrations one client address may make, here two.
    BoardHarness limited(GetParam(), ApiLimits{30, 60, 2});
    ServerConfig behindProxy;
    behindProxy.clientAddressHeader = "X-Forwarded-For";
    // StartInstance replaces the port, threads and limits but keeps the header name, so only this
    // second instance reads the client address from the header.
    int proxied = limited.StartInstance(behindProxy);
    auto registerAs = [&](const std::string& id, int instance, const std::string& forwardedFor) {
        httplib::Headers headers;
        if (!forwardedFor.empty()) headers.emplace("X-Forwarded-For", forwardedFor);
        auto r = limited.Client(instance).Post("/v1/devices", headers, json{{"deviceId", id}}.dump(),
                                               "application/json");
        // A failed connection becomes -1, which matches no expected status.
        return r ? r->status : -1;
    };
    struct Case {
        std::string id;
        int instance;
        std::string forwardedFor;
        int status;
    };
    // Order matters, as each row spends from the allowance the rows before it left. In a forwarded
    // list the last address counts: b1 and b2 share it, so b3 is the third and is refused. c1 then
    // passes because its address, only the first entry in b1 and b3, has spent nothing. d1 is
    // refused by the other instance than the one that served a1 and a2, so the count is shared
    // between instances.
    const std::vector<Case> cases{
        {"a1", 0, "", 201},
        {"a2", 0, "198.51.100.9", 201},  // the header counts only where a proxy is trusted
        {"a3", 0, "", 429},
        {"b1", proxied, "198.51.100.9, 203.0.113.7", 201},
        {"b2", proxied, "203.0.113.7", 201},
        {"b3", proxied, "198.51.100.9, 203.0.113.7", 429},
        {"c1", proxied, "198.51.100.9", 201},
        {"d1", proxied, "not an address", 429},  // falls back to the peer, 127.0.0.1, already spent
    };
    for (const Case& c : cases) EXPECT_EQ(registerAs(c.id, c.instance, c.forwardedFor), c.status) << c.id;
    // A refused registration must leave no device behind, so asking for the page around it finds
    // nobody.
    for (const std::string refused : {"a3", "b3", "d1"})
        EXPECT_EQ(limited.Client().Get(("/v1/rankings/score?around=" + refused).c_str())->status, 404)
            << refused;
    // After an hour the allowance is open again. The id a3 gives 201 and not 409, which also shows
    // that its refusal did not reserve it.
    limited.now += 3600;
    EXPECT_EQ(registerAs("a3", 0, ""), 201);
}

TEST_P(BoardApiTest, InstancesOnOneDatastoreServeTheSameBoard) {
    int second = h.StartInstance();
    std::string a = h.Register("alpha");
    // The write goes through the second instance and the holder is read from the first, so a board
    // kept in one instance's memory would fail here.
    ASSERT_EQ(
        h.Send("POST", "/v1/devices/alpha/values", R"({"beltLevel":17,"coinCombo":2,"score":300})", a, second)
            ->status,
        200);
    EXPECT_EQ(h.Get("/v1/holder", 0)["deviceId"], "alpha");
    EXPECT_EQ(h.Get("/v1/rankings/score?around=alpha", second)["playerData"][0]["score"], 300);
    EXPECT_EQ(h.Get("/v1/version", second), (json{{"serverVersion", "pineapple"}}));
}

// The lambda supplies the end of each test's name, which may hold only letters, digits and
// underscores and must differ between parameters.
INSTANTIATE_TEST_SUITE_P(Stores, BoardApiTest, testing::Values(Backend::Sqlite, Backend::Redis),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Redis"; });

}  // namespace
}  // namespace board::test
