/*
 * Answers each test case under its own path, so the case is chosen by the address the client is
 * given. The constructor fills two tables, one of answers by case name and one of pictures by
 * kind, registers routes that look names up in them, and starts the server last. Most
 * advertisement cases are the good answer with one member changed, and the picture cases only
 * point its link at another entry of the picture table. Queries later reads back what the clients
 * asked from the targets the server recorded.
 */
#include "tests/servers/PromoServer.h"

#include <httplib.h>

#include <functional>
#include <map>

#include "engine/net/HttpRequest.h"
#include "tests/servers/TestPictures.h"

namespace rt {

namespace {

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

// The JSON is turned into text once, when the handler is made, and each request gets that same
// text.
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

// The address is fixed when the handler is made, so a case that needs the server's port has to
// call this inside a request.
Handler Redirect(std::string to) {
    return [to](const httplib::Request&, httplib::Response& res) { res.set_redirect(to); };
}

// A chunked answer of `size` bytes: no length is announced, so only the client's cap stops it.
Handler Endless(size_t size, const char* type) {
    return [size, type](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(type, [size](size_t offset, httplib::DataSink& sink) {
            // The offset is the number of body bytes already sent. With a size of 20000 the calls
            // send 16384 bytes, then 3616, and the third call ends the body.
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

// The cases in the constructor change or erase these members by name. The spelling must match
// exactly: assigning to a different name would add a member and leave the good value in place.
nlohmann::json GoodPromoData(const std::string& pictureUrl) {
    return {{"bundeId", "com.example.other"},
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
            {"buttonVisualLink", pictureUrl},
            {"cooldown", 120},
            {"lifeTime", 30},
            {"scaleAnimationMinScale", 0.9},
            {"scaleAnimationMaxScale", 1.1},
            {"scaleAnimationSpeed", 1}};
}

// Adds an unknown member at both levels, so every answer built on this one also carries names
// outside the regular set. The inner list of three numbers becomes a JSON array.
nlohmann::json PromoServer::GoodAnswer() const {
    nlohmann::json data = GoodPromoData(https.Url("/img/good"));
    data["alsoUnknown"] = "x";
    return {{"result", true}, {"unknownMember", {1, 2, 3}}, {"data", data}};
}

PromoServer::PromoServer() {
    // The good answer with one change to its data, made per request.
    auto goodBut = [this](std::function<void(nlohmann::json&)> change) -> Handler {
        // The answer is built inside the request because the picture's address holds the port,
        // which is not known until Start, at the end of the constructor. Each request also changes
        // a fresh copy, so changes do not pile up.
        return [this, change](const httplib::Request& q, httplib::Response& s) {
            nlohmann::json a = GoodAnswer();
            change(a["data"]);
            Json(a)(q, s);
        };
    };
    // The kind is a key of the picture table below; one that is absent there gives a 404 for the
    // picture.
    auto withPicture = [this, goodBut](const std::string& kind) {
        return goodBut(
            [this, kind](nlohmann::json& d) { d["buttonVisualLink"] = https.Url("/img/" + kind); });
    };

    // Built before the server starts and never changed: the handler threads only read it.
    std::map<std::string, Handler> routeTable{
        {"good", goodBut([](nlohmann::json&) {})},
        {"nowait", goodBut([](nlohmann::json& d) { d["cooldown"] = 0; })},
        {"badid", goodBut([](nlohmann::json& d) { d["bundeId"] = "com.example;touch /tmp/x"; })},
        {"noad", Json({{"result", false}})},
        {"toobig", Endless(HttpRequest::kTextCap + 1, "application/json")},
        {"drip",
         [this](const httplib::Request&, httplib::Response& res) {
             // Sends one byte a second and never calls done, so the answer ends only when a write
             // fails or the server stops. Nap returns early on stopping, which keeps this handler
             // from holding up the shutdown.
             res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
                 https.Nap(1);
                 return !https.Stopping() && sink.write("{", 1);
             });
         }},
        {"tohttp",
         [this](const httplib::Request& q, httplib::Response& s) {
             // Keeps the host and port and changes only the scheme to plain http.
             Redirect("http://127.0.0.1:" + std::to_string(https.Port()) + "/good/registerApp.php")(q, s);
         }},
        {"tofile", Redirect("file:///etc/passwd")},
        {"loop", [this](const httplib::Request& q,
                        httplib::Response& s) { Redirect(https.Url("/loop/registerApp.php"))(q, s); }},
        {"malformed", Text("{\"result\": true, \"data\": {")},
        {"wrongtypes", goodBut([](nlohmann::json& d) { d["lifeTime"] = "30"; })},
        {"missing", goodBut([](nlohmann::json& d) { d.erase("cooldown"); })},
        {"error500", Text("oops", 500)},
        {"notimage", withPicture("html")},
        {"hugeimage", withPicture("huge")},
        {"cutimage", withPicture("cut")},
        {"bigimage", withPicture("big")},
        {"noimage", withPicture("gone")},
    };
    // The route handlers outlive this constructor, so they share ownership of the tables instead
    // of referring to locals.
    auto routes = std::make_shared<const std::map<std::string, Handler>>(std::move(routeTable));
    // "huge" claims 20000 x 20000 pixels in its header but carries the data of an 8 x 8 picture.
    // "cut" keeps 300 bytes of a picture with 64 x 64 x 4 = 16384 bytes of noise, so it breaks off
    // inside the pixel data. "gone" is left out on purpose of the "noimage" case.
    auto pictures = std::make_shared<std::map<std::string, Handler>>(std::map<std::string, Handler>{
        {"good", Text(TestPng(32, 16))},
        {"html", Text("<html>not a picture</html>")},
        {"huge", Text(WithPngSize(TestPng(8, 8), 20000, 20000))},
        {"cut", Text(TestPng(64, 64).substr(0, 300))},
        {"big", Endless(HttpRequest::kImageCap + 1, "image/png")},
    });

    // The group cannot match a slash, so the case name is exactly one path segment; an unknown
    // name gets a 404.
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
    // Must come last: from here on, other threads run the handlers and read the tables.
    https.Start();
}

// Targets without a question mark right after the file name are skipped. For
// "/good/registerApp.php?a=1" the match is at 5, and adding 15 for the name and 2 for the slash
// and question mark leaves "a=1".
std::vector<std::string> PromoServer::Queries(const std::string& file) const {
    std::vector<std::string> out;
    for (const std::string& target : https.Targets()) {
        size_t at = target.find("/" + file + "?");
        if (at != std::string::npos) out.push_back(target.substr(at + file.size() + 2));
    }
    return out;
}

}  // namespace rt
