/*
 * Turns the parts of a request into a status and a JSON body. Reads take a store from the pool and
 * shape what it returns, while the three device writes go through Write, which admits the caller,
 * parses the body and then runs the operation's own lambda. Store work runs inside Guarded, so a
 * StoreError becomes a 503 reply, and other exceptions go on to the caller. The lambdas capture by
 * reference and run before the method returns, so the views passed in need to live just as long as
 * the call.
 */
#include "server/service/BoardApi.h"

#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>

#include "server/protocol/NameRules.h"
#include "server/protocol/ValueLimits.h"
#include "server/service/Json.h"
#include "server/service/Log.h"
#include "server/service/Tokens.h"

namespace board {
namespace {

using nlohmann::json;

ApiReply Ok(const json& body, int status = 200) { return {status, body.dump()}; }
ApiReply Fail(int status, std::string_view why) { return {status, json{{"error", why}}.dump()}; }

// Takes whole numbers alone: 5.0 parses as a float and gives nullopt. An unsigned value above the
// int64_t range comes out negative, so 2^64 - 1 reads as -1 and IsReachable then refuses it.
std::optional<int64_t> IntMember(const json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

std::optional<std::string> TextMember(const json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The false argument makes the parser return a discarded value on malformed text instead of
// throwing, so bad input ends in nullopt and the callers' 400. Arrays and bare values are refused
// as well, since the callers look members up by name.
std::optional<json> ParseObject(std::string_view body) {
    json j = json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// Empty for a missing header, another scheme or a scheme with nothing after it; Write answers 401
// to each. The comparison is case-sensitive. The result points into the argument and must not
// outlive it.
std::string_view BearerToken(std::string_view authorization) {
    constexpr std::string_view kScheme = "Bearer ";
    if (authorization.substr(0, kScheme.size()) != kScheme) return {};
    return authorization.substr(kScheme.size());
}

// Store failures answer 503 with one log line; the datastore's own atomic operations leave nothing half-done.
template <typename Fn>
ApiReply Guarded(const char* what, Fn&& fn) {
    try {
        return fn();
    } catch (const StoreError& e) {
        // The store's own message goes to the log; the client gets a fixed text.
        LogLine(std::string(what) + ": datastore unavailable: " + e.what());
        return Fail(503, "datastore unavailable");
    }
}

}  // namespace

// The pool is kept by reference and must outlive this object.
BoardApi::BoardApi(StorePool& pool, ApiLimits limits, Clock clock)
    : pool_(pool), limits_(limits), clock_(std::move(clock)) {}

int64_t BoardApi::SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

ApiReply BoardApi::Version() const { return Ok({{"serverVersion", kServerVersion}}); }

// Answers 200 whether or not there is a holder: z is filled in when one is found and otherwise
// keeps its defaults beside the server version.
ApiReply BoardApi::Holder() {
    return Guarded("holder", [&] {
        auto store = pool_.Acquire();
        ZorvaneData z;
        z.serverVersion = kServerVersion;
        auto top = store->PageAround(Category::BeltLevel, {}, 1);
        // A page of one row from the top is the best belt level. Below kTitleLevel it is an
        // ordinary belt, so a best of 15 means nobody holds the title.
        if (top && !top->rows.empty() && top->rows[0].values.beltLevel >= kTitleLevel) {
            const RankedRow& row = top->rows[0];
            // Ranking rows carry no weapon or hat, so these need a second read; if the profile is
            // gone by then, the reply names no holder.
            if (auto profile = store->ProfileOf(row.id)) {
                z.result = true;
                z.deviceId = row.id;
                z.name = row.name;
                z.weapon = profile->weapon;
                z.hat = profile->hat;
                z.beltLevel = row.values.beltLevel;
            }
        }
        return Ok(z);
    });
}

// Checks the category, both ids and the count before a store is taken from the pool, so a
// malformed query costs no datastore work.
ApiReply BoardApi::Ranking(std::string_view categoryKey, const RankingQuery& q) {
    auto category = CategoryFromKey(categoryKey);
    if (!category) return Fail(404, "unknown category");
    if (!q.around.empty() && !IsValidDeviceId(q.around)) return Fail(400, "bad device id");
    // With around set and device empty, nameSet tells about the device the page is centred on;
    // with both empty there is no viewer and the profile read is skipped.
    std::string_view viewer = q.device.empty() ? q.around : q.device;
    if (!viewer.empty() && !IsValidDeviceId(viewer)) return Fail(400, "bad device id");
    int count = api::kDefaultPageSize;
    if (!q.count.empty()) {
        // The whole text must be the number: "20x" stops before its end, "+5" does not parse, and
        // an overflowing number sets ec. An empty count never gets here and keeps the default.
        auto [end, ec] = std::from_chars(q.count.data(), q.count.data() + q.count.size(), count);
        if (ec != std::errc() || end != q.count.data() + q.count.size() || count < 1 ||
            count > api::kMaxPageSize)
            return Fail(400, "count must be 1 to " + std::to_string(api::kMaxPageSize));
    }
    return Guarded("ranking", [&] {
        auto store = pool_.Acquire();
        auto page = store->PageAround(*category, q.around, count);
        if (!page) return Fail(404, "unknown device");
        RankingInfo info;
        if (!viewer.empty()) {
            // A viewer without a profile is no error; nameSet is just false.
            auto profile = store->ProfileOf(viewer);
            info.nameSet = profile && !profile->name.empty();
        }
        info.generalData = {info.nameSet, page->midPos};
        info.playerData.reserve(page->rows.size());
        // Ranks run on from the page's first one, so firstRank 41 gives 41, 42, 43, and rows with
        // equal values still get different ranks.
        int32_t rank = page->firstRank;
        for (RankedRow& row : page->rows) {
            info.playerData.push_back({std::move(row.id), std::move(row.name), row.values.beltLevel,
                                       row.values.coinCombo, row.values.score, rank++});
        }
        return ApiReply{200, RankingInfoText(info)};
    });
}

ApiReply BoardApi::Register(std::string_view body, std::string_view address) {
    auto j = ParseObject(body);
    if (!j) return Fail(400, "body must be a JSON object");
    auto id = TextMember(*j, "deviceId");
    if (!id) return Fail(400, "deviceId must be a text");
    if (!IsValidDeviceId(*id)) return Fail(422, "deviceId must be 1 to 64 letters, digits, '-' or '_'");
    return Guarded("register", [&] {
        auto store = pool_.Acquire();
        constexpr int kHour = 3600;
        int64_t now = clock_();
        // The attempt is counted before the device is added, so one that ends in 409 uses up part
        // of the address's hourly allowance too.
        if (!store->AdmitRegistration(address, {now / kHour, kHour, limits_.registrationsPerHour})) {
            ApiReply r = Fail(429, "too many registrations from this address, try again later");
            // Seconds left in the current hour window: at now = 7300 the window is number 2, 100
            // seconds have passed and the client is told 3500.
            r.retryAfterSeconds = int(kHour - now % kHour);
            return r;
        }
        // The store receives the hash alone, so this reply is where the device learns its token;
        // it can't be read back later.
        Registration reg{*id, NewToken()};
        if (!store->AddDevice(*id, HashToken(reg.token))) return Fail(409, "device already registered");
        return Ok(reg, 201);
    });
}

// The shared path of the device writes. The body is parsed after admission, so malformed JSON
// still counts against the write limit, and fn runs for an admitted device with a JSON object.
ApiReply BoardApi::Write(std::string_view id, std::string_view authorization, std::string_view body,
                         const WriteFn& fn) {
    if (!IsValidDeviceId(id)) return Fail(400, "bad device id");
    std::string_view token = BearerToken(authorization);
    if (token.empty()) return Fail(401, "missing bearer token");
    return Guarded("write", [&] {
        auto store = pool_.Acquire();
        int64_t now = clock_();
        // Windows are fixed slices of the clock, not sliding ones: with 60 seconds, now = 125
        // falls in window 2 and a limited caller is told to wait 55. windowSeconds is a divisor
        // and must not be zero.
        WriteWindow window{now / limits_.windowSeconds, limits_.windowSeconds, limits_.writesPerWindow};
        switch (store->AdmitWrite(id, HashToken(token), window)) {
            case Admission::UnknownDevice:
                return Fail(404, "unknown device");
            case Admission::WrongToken:
                return Fail(403, "token does not belong to this device");
            case Admission::Limited: {
                ApiReply r = Fail(429, "too many writes, try again later");
                r.retryAfterSeconds = int(limits_.windowSeconds - now % limits_.windowSeconds);
                return r;
            }
            case Admission::Admitted:
                break;
        }
        auto j = ParseObject(body);
        if (!j) return Fail(400, "body must be a JSON object");
        return fn(*store, *j);
    });
}

ApiReply BoardApi::PostValues(std::string_view id, std::string_view authorization, std::string_view body) {
    return Write(id, authorization, body, [&](Store& store, const json& j) {
        PostData values;
        // Each category is checked before the store is touched, so one bad value leaves the other
        // two unstored.
        for (Category c : kCategories) {
            auto v = IntMember(j, CategoryKey(c).data());
            if (!v) return Fail(400, std::string(CategoryKey(c)) + " must be an integer");
            if (!IsReachable(c, *v))
                return Fail(422,
                            std::string(CategoryKey(c)) + " must be 0 to " + std::to_string(MaxValue(c)));
            // The cast loses nothing, because IsReachable has already bounded the value by
            // MaxValue, itself an int32_t.
            values.Get(c) = int32_t(*v);
        }
        // Stored values go up but not down, each category by itself. The reply holds what is
        // stored now: posting a score of 500 over 700 returns 700.
        auto stored = store.RaiseValues(id, values);
        if (!stored) return Fail(404, "unknown device");
        return Ok(PostResults{{*stored}});
    });
}

ApiReply BoardApi::SetName(std::string_view id, std::string_view authorization, std::string_view body) {
    return Write(id, authorization, body, [&](Store& store, const json& j) {
        auto name = TextMember(j, "name");
        if (!name) return Fail(400, "name must be a text");
        if (NameVerdict v = CheckName(*name); v != NameVerdict::Ok) return Fail(422, NameVerdictText(v));
        // Admission has already found the device, so a failure here means it vanished between the
        // two store calls.
        if (!store.SetName(id, *name)) return Fail(404, "unknown device");
        return Ok({{"name", *name}});
    });
}

ApiReply BoardApi::SetTitle(std::string_view id, std::string_view authorization, std::string_view body) {
    return Write(id, authorization, body, [&](Store& store, const json& j) {
        auto weapon = TextMember(j, "weapon");
        auto hat = TextMember(j, "hat");
        if (!weapon || !hat) return Fail(400, "weapon and hat must be texts");
        if (!IsValidItemId(*weapon) || !IsValidItemId(*hat))
            return Fail(422, "weapon and hat must be item ids (lower-case letters and digits)");
        TitleChoice title{*weapon, *hat};
        if (!store.SetTitle(id, title)) return Fail(404, "unknown device");
        return Ok(title);
    });
}

}  // namespace board
