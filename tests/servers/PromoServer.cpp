#include "tests/servers/PromoServer.h"

#include <httplib.h>

#include <functional>
#include <map>

#include "engine/net/HttpRequest.h"
#include "tests/servers/TestPictures.h"

namespace rt {

namespace {

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

Handler Json(nlohmann::json answer) {
    return [text = answer.dump()](const httplib::Request&, httplib::Response& res) {
        res.set_content(text, "application/json");
    };
}

Handler Text(std::string body, int status = 200) {
    return [body, status](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "text/plain");
    };
}

Handler Redirect(std::string to) {
    return [to](const httplib::Request&, httplib::Response& res) { res.set_redirect(to); };
}

// A chunked answer of `size` bytes: no length is announced, so only the client's cap stops it.
Handler Endless(size_t size, const char* type) {
    return [size, type](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(type, [size](size_t offset, httplib::DataSink& sink) {
            if (offset >= size) {
                sink.done();
                return true;
            }
            std::string piece(std::min<size_t>(size - offset, 16384), ' ');
            return sink.write(piece.data(), piece.size());
        });
    };
}

}  // namespace

nlohmann::json PromoServer::GoodAnswer() const {
    return {{"result", true},
            {"unknownMember", {1, 2, 3}},
            {"data",
             {{"bundeId", "com.example.other"},
              {"appleId", "123456"},
              {"appId", 7},
              {"adAppId", 9},
              {"verticalOrientation", 1},
              {"horizontalOrientation", -1},
              {"offsetX", 40},
              {"offsetY", -40},
              {"relativeScreenSizeX", 1280},
              {"relativeScreenSizeY", 720},
              {"adSizeX", 160},
              {"adSizeY", 120},
              {"buttonVisualLink", https.Url("/img/good")},
              {"cooldown", 120},
              {"lifeTime", 30},
              {"scaleAnimationMinScale", 0.9},
              {"scaleAnimationMaxScale", 1.1},
              {"scaleAnimationSpeed", 1},
              {"alsoUnknown", "x"}}}};
}

PromoServer::PromoServer() {
    auto withPicture = [this](const std::string& kind) {
        nlohmann::json a = GoodAnswer();
        a["data"]["buttonVisualLink"] = https.Url("/img/" + kind);
        return a;
    };
    nlohmann::json wrongTypes = GoodAnswer();
    wrongTypes["data"]["lifeTime"] = "30";
    nlohmann::json missing = GoodAnswer();
    missing["data"].erase("cooldown");
    nlohmann::json badId = GoodAnswer();
    badId["data"]["bundeId"] = "com.example;touch /tmp/x";
    nlohmann::json noWait = GoodAnswer();
    noWait["data"]["cooldown"] = 0;

    // Built before the server starts and never changed: the handler threads only read it.
    auto routes = std::
        make_shared<std::
                        map<std::string,
                            Handler>>(std::
                                          map<std::string, Handler>{
                                              {"good",
                                               [this](const httplib::Request& q, httplib::Response& s) {
                                                   Json(GoodAnswer())(q, s);
                                               }},
                                              {"nowait",
                                               [this, noWait](const httplib::Request& q, httplib::Response& s) {
                                                   nlohmann::json a = noWait;
                                                   a["data"]["buttonVisualLink"] = https.Url("/img/good");
                                                   Json(a)(q, s);
                                               }},
                                              {"badid",
                                               [this, badId](
                                                   const httplib::Request&
                                                       q,
                                                   httplib::Response& s) {
                                                   nlohmann::json a = badId;
                                                   a["data"]["buttonVisualLink"] = https.Url("/img/good");
                                                   Json(a)(q, s);
                                               }},
                                              {"noad", Json({{"result", false}})},
                                              {"toobig",
                                               Endless(HttpRequest::kTextCap + 1, "application/json")},
                                              {"drip",
                                               [this](const httplib::Request&, httplib::Response& res) {
                                                   res.set_chunked_content_provider(
                                                       "application/json",
                                                       [this](size_t, httplib::DataSink& sink) {
                                                           https.Nap(1);
                                                           return !https.Stopping() && sink.write("{", 1);
                                                       });
                                               }},
                                              {"tohttp",
                                               [this](const httplib::Request& q, httplib::Response& s) {
                                                   Redirect(
                                                       "http://127.0.0.1:" + std::to_string(https.Port()) +
                                                       "/good/registerApp.php")(q, s);
                                               }},
                                              {"tofile", Redirect("file:///etc/passwd")},
                                              {"loop",
                                               [this](const httplib::Request& q, httplib::Response& s) {
                                                   Redirect(https.Url("/loop/registerApp.php"))(q, s);
                                               }},
                                              {"malformed", Text("{\"result\": true, \"data\": {")},
                                              {"wrongtypes", Json(wrongTypes)},
                                              {"missing", Json(missing)},
                                              {"error500", Text("oops", 500)},
                                              {"notimage",
                                               [withPicture](const httplib::Request& q,
                                                             httplib::Response&
                                                                 s) { Json(withPicture("html"))(q, s); }},
                                              {"hugeimage",
                                               [withPicture](const httplib::Request& q,
                                                             httplib::Response&
                                                                 s) { Json(withPicture("huge"))(q, s); }},
                                              {"cutimage",
                                               [withPicture](
                                                   const httplib::Request& q,
                                                   httplib::Response& s) { Json(withPicture("cut"))(q, s); }},
                                              {"bigimage",
                                               [withPicture](
                                                   const httplib::Request& q,
                                                   httplib::Response& s) { Json(withPicture("big"))(q, s); }},
                                              {"noimage",
                                               [withPicture](const httplib::Request& q,
                                                             httplib::Response&
                                                                 s) { Json(withPicture("gone"))(q, s); }},
                                          });
    auto pictures = std::make_shared<std::map<std::string, Handler>>(std::map<std::string, Handler>{
        {"good", Text(TestPng(32, 16))},
        {"html", Text("<html>not a picture</html>")},
        {"huge", Text(WithPngSize(TestPng(8, 8), 20000, 20000))},
        {"cut", Text(TestPng(64, 64).substr(0, 300))},
        {"big", Endless(HttpRequest::kImageCap + 1, "image/png")},
    });

    https.server().Get(R"(/([\w-]+)/registerApp\.php)",
                       [routes](const httplib::Request& q, httplib::Response& s) {
                           auto it = routes->find(q.matches[1]);
                           if (it == routes->end())
                               s.status = 404;
                           else
                               it->second(q, s);
                       });
    https.server().Get(R"(/[\w-]+/sendAction\.php)", [](const httplib::Request&, httplib::Response& s) {
        s.set_content("ok", "text/plain");
    });
    https.server().Get(R"(/img/(\w+))", [pictures](const httplib::Request& q, httplib::Response& s) {
        auto it = pictures->find(q.matches[1]);
        if (it == pictures->end())
            s.status = 404;
        else
            it->second(q, s);
    });
    https.Start();
}

std::vector<std::string> PromoServer::Queries(const std::string& file) const {
    std::vector<std::string> out;
    for (const std::string& target : https.Targets()) {
        size_t at = target.find("/" + file + "?");
        if (at != std::string::npos) out.push_back(target.substr(at + file.size() + 2));
    }
    return out;
}

}  // namespace rt
