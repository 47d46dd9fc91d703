/*
 * Turns the service's answers into records, and the game's own data into request bodies. Each
 * public reader runs inside Checked: it parses the body, fills a local record member by member and
 * moves it to the caller as its last step, so a failure leaves the caller's record untouched and
 * sets only `error`. The small readers share one rule: a missing or null member changes nothing,
 * while one of the wrong type throws Refused.
 */
#include "economy/BoardJson.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "server/protocol/NameRules.h"
#include "server/protocol/ValueLimits.h"

namespace rt {

namespace {

using nlohmann::json;

// Lengths in bytes, not characters, as they are compared with std::string::size.
constexpr size_t kVersionMaxLength = 32;
constexpr size_t kTokenMinLength = 16;
constexpr size_t kTokenMaxLength = 256;
constexpr size_t kMaxPostResults = 4;

// Each reader below fails by throwing this; the public functions turn it into false.
struct Refused {
    std::string why;
};

json Parse(std::string_view body) {
    // With exceptions switched off, bad input gives a discarded value instead of a throw.
    json j = json::parse(body, nullptr, false);
    if (j.is_discarded()) throw Refused{"the answer is not JSON"};
    // Without this an array would pass as a record with every member missing, since find gives
    // end() on anything but an object.
    if (!j.is_object()) throw Refused{"the answer is not a JSON object"};
    return j;
}

// The pointer leads into `j`, which must outlive it.
const json* Member(const json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

void ReadBool(const json& j, const char* name, bool& out) {
    if (const json* m = Member(j, name)) {
        if (!m->is_boolean()) throw Refused{std::string(name) + " is not true or false"};
        out = m->get<bool>();
    }
}

// Whole numbers only, clamped into [low, high].
void ReadInt(const json& j, const char* name, int32_t low, int32_t high, int32_t& out) {
    const json* m = Member(j, name);
    if (!m) return;
    // Tested first because the parser stores non-negative whole numbers as unsigned, and
    // is_number_integer is true for them too; read as signed, a huge one could turn negative. The
    // bound is applied before the cast: with a high of 600, 5000000000 becomes 600. `high` must
    // not be negative, or its conversion to uint64_t would lift the limit.
    if (m->is_number_unsigned()) {
        out = static_cast<int32_t>(std::min<uint64_t>(m->get<uint64_t>(), uint64_t(high)));
        out = std::max(out, low);
    } else if (m->is_number_integer()) {
        // Parsed negatives end up here: -5 with a low of 0 becomes 0.
        out = static_cast<int32_t>(std::clamp<int64_t>(m->get<int64_t>(), low, high));
    } else {
        // 3.0 is refused as well, as the parser stores it as a floating-point number.
        throw Refused{std::string(name) + " is not a whole number"};
    }
}

void ReadText(const json& j, const char* name, size_t maxLength, std::string& out) {
    const json* m = Member(j, name);
    if (!m) return;
    if (!m->is_string()) throw Refused{std::string(name) + " is not a text"};
    const auto& text = m->get_ref<const std::string&>();
    // A text over the limit fails the whole answer instead of being cut, and is not copied first.
    if (text.size() > maxLength) throw Refused{std::string(name) + " is too long"};
    out = text;
}

// A name the rows can show: the service's own rules, else nothing.
std::string ShownName(std::string name) {
    // Gentler than the readers: a bad name is blanked without a throw, so it does not cost the
    // record it stands in.
    return board::CheckName(name) == board::NameVerdict::Ok ? name : std::string();
}

// p.Get(c) gives ReadInt a reference into the record, so each category is clamped to its own
// maximum and keeps its default when left out. The keys are passed as C strings and must end in a
// null character.
board::PostData ReadPostData(const json& j) {
    if (!j.is_object()) throw Refused{"a values entry is not an object"};
    board::PostData p;
    for (board::Category c : board::kCategories)
        ReadInt(j, board::CategoryKey(c).data(), 0, board::MaxValue(c), p.Get(c));
    return p;
}

// A row without a valid id throws, and that refuses the whole page; a bad name is only blanked and
// numbers are clamped.
board::PlayerData ReadPlayer(const json& j) {
    if (!j.is_object()) throw Refused{"a ranking row is not an object"};
    board::PlayerData p;
    ReadText(j, "id", board::kDeviceIdMaxLength, p.id);
    if (!board::IsValidDeviceId(p.id)) throw Refused{"a ranking row has no valid device id"};
    ReadText(j, "name", board::kNameMaxLength, p.name);
    p.name = ShownName(std::move(p.name));
    ReadInt(j, "beltLevel", 0, board::kMaxBeltLevel, p.beltLevel);
    ReadInt(j, "coinCombo", 0, board::kMaxCoinCombo, p.coinCombo);
    ReadInt(j, "score", 0, board::kMaxScore, p.score);
    ReadInt(j, "ranking", 1, std::numeric_limits<int32_t>::max(), p.ranking);
    // ReadInt leaves a missing member at its default, so the lower bound is applied once more
    // here.
    p.ranking = std::max(p.ranking, 1);
    return p;
}

// Returns a reference, either into `j` or to the shared empty array, so callers keep the parsed
// document in a named local while they loop. The size is checked before an entry is read.
const json& ReadArray(const json& j, const char* name, size_t maxEntries) {
    static const json kEmpty = json::array();
    const json* m = Member(j, name);
    if (!m) return kEmpty;
    if (!m->is_array()) throw Refused{std::string(name) + " is not a list"};
    if (m->size() > maxEntries) throw Refused{std::string(name) + " has too many entries"};
    return *m;
}

// Refused does not derive from std::exception and needs its own handler; the second one catches
// what the JSON and standard libraries throw.
template <class Fn>
bool Checked(std::string& error, Fn&& read) {
    try {
        read();
        return true;
    } catch (const Refused& r) {
        error = r.why;
    } catch (const std::exception& e) {
        error = e.what();
    }
    return false;
}

}  // namespace

bool ParseServerVersion(std::string_view body, std::string& version, std::string& error) {
    return Checked(error, [&] {
        std::string v;
        ReadText(Parse(body), "serverVersion", kVersionMaxLength, v);
        // Required here, while ParseZorvaneData lets an empty version through.
        if (v.empty()) throw Refused{"no serverVersion"};
        version = std::move(v);
    });
}

bool ParseZorvaneData(std::string_view body, board::ZorvaneData& out, std::string& error) {
    return Checked(error, [&] {
        json j = Parse(body);
        board::ZorvaneData z;
        ReadText(j, "serverVersion", kVersionMaxLength, z.serverVersion);
        ReadBool(j, "result", z.result);
        ReadText(j, "deviceId", board::kDeviceIdMaxLength, z.deviceId);
        ReadText(j, "name", board::kNameMaxLength, z.name);
        ReadText(j, "weapon", board::kItemIdMaxLength, z.weapon);
        ReadText(j, "hat", board::kItemIdMaxLength, z.hat);
        ReadInt(j, "beltLevel", 0, board::kMaxBeltLevel, z.beltLevel);
        // The id has to be valid only when `result` is true; otherwise it may be left out.
        if (z.result && !board::IsValidDeviceId(z.deviceId))
            throw Refused{"the holder has no valid device id"};
        z.name = ShownName(std::move(z.name));
        // Stored entries are split at white space, so only plain item ids may go in.
        if (!board::IsValidItemId(z.weapon)) z.weapon = board::TitleChoice{}.weapon;
        if (!board::IsValidItemId(z.hat)) z.hat = board::TitleChoice{}.hat;
        out = std::move(z);
    });
}

bool ParseRankingInfo(std::string_view body, board::RankingInfo& out, std::string& error) {
    return Checked(error, [&] {
        json j = Parse(body);
        board::RankingInfo info;
        ReadBool(j, "nameSet", info.nameSet);
        for (const json& row : ReadArray(j, "playerData", board::api::kMaxPageSize))
            info.playerData.push_back(ReadPlayer(row));
        if (const json* general = Member(j, "generalData")) {
            if (!general->is_object()) throw Refused{"generalData is not an object"};
            ReadBool(*general, "nameSet", info.generalData.nameSet);
            // midPos is an index into the rows just read, so playerData has to be filled first.
            // Ten rows allow 0 to 9; an empty page gives 0 too, so midPos alone does not prove
            // that a row exists.
            int32_t last = std::max<int32_t>(int32_t(info.playerData.size()) - 1, 0);
            ReadInt(*general, "midPos", 0, last, info.generalData.midPos);
        }
        out = std::move(info);
    });
}

bool ParsePostResults(std::string_view body, board::PostResults& out, std::string& error) {
    return Checked(error, [&] {
        json j = Parse(body);
        board::PostResults results;
        for (const json& entry : ReadArray(j, "data", kMaxPostResults))
            results.data.push_back(ReadPostData(entry));
        out = std::move(results);
    });
}

bool ParseRegistration(std::string_view body, board::Registration& out, std::string& error) {
    return Checked(error, [&] {
        json j = Parse(body);
        board::Registration r;
        ReadText(j, "deviceId", board::kDeviceIdMaxLength, r.deviceId);
        ReadText(j, "token", kTokenMaxLength, r.token);
        // BoardClient puts the token into a header line as it stands, so spaces and control
        // characters are refused: a line break would end that header early. Bytes above 0x7f fail
        // whether char is signed or not.
        bool plain = std::all_of(r.token.begin(), r.token.end(), [](char c) { return c > ' ' && c < 0x7f; });
        if (r.token.size() < kTokenMinLength || !plain) throw Refused{"the token is not a plain secret"};
        out = std::move(r);
    });
}

std::string PostDataJson(const board::PostData& v) {
    return json{{"beltLevel", v.beltLevel}, {"coinCombo", v.coinCombo}, {"score", v.score}}.dump();
}

// `name` must be valid UTF-8, because dump throws on anything else.
std::string NameJson(std::string_view name) { return json{{"name", name}}.dump(); }

std::string TitleJson(const board::TitleChoice& t) {
    return json{{"weapon", t.weapon}, {"hat", t.hat}}.dump();
}

std::string DeviceJson(std::string_view deviceId) { return json{{"deviceId", deviceId}}.dump(); }

}  // namespace rt
