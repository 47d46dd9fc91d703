/*
 * Writes the shared records as JSON. nlohmann finds the to_json overloads by argument type, also
 * for nested records, as when RankingInfo holds PlayerData. RankingInfo has a second writer,
 * RankingInfoText, which builds the text directly; a field added to it, PlayerData or GeneralData
 * has to go into both writers.
 */
#include "server/service/Json.h"

#include <cstdio>

namespace board {

void to_json(nlohmann::json& j, const PostData& p) {
    j = {{"beltLevel", p.beltLevel}, {"coinCombo", p.coinCombo}, {"score", p.score}};
}

// A list of pairs that each start with a text becomes an object, so this gives {"data":{...}} and
// not an array.
void to_json(nlohmann::json& j, const PostResults& p) { j = {{"data", p.data}}; }

void to_json(nlohmann::json& j, const PlayerData& p) {
    j = {{"id", p.id},       {"name", p.name},      {"beltLevel", p.beltLevel}, {"coinCombo", p.coinCombo},
         {"score", p.score}, {"ranking", p.ranking}};
}

void to_json(nlohmann::json& j, const GeneralData& g) { j = {{"nameSet", g.nameSet}, {"midPos", g.midPos}}; }

void to_json(nlohmann::json& j, const RankingInfo& r) {
    j = {{"nameSet", r.nameSet}, {"playerData", r.playerData}, {"generalData", r.generalData}};
}

namespace {

// Escapes what JSON requires and copies other bytes unchanged, including those of multi-byte UTF-8
// characters, so the input must already be valid UTF-8.
void AppendText(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\b') {
            out += "\\b";
        } else if (c == '\f') {
            out += "\\f";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Members in the sorted order nlohmann's objects use, so both writers agree to the byte.
void AppendPlayer(std::string& out, const PlayerData& p) {
    out += "{\"beltLevel\":" + std::to_string(p.beltLevel) + ",\"coinCombo\":" + std::to_string(p.coinCombo) +
           ",\"id\":";
    AppendText(out, p.id);
    out += ",\"name\":";
    AppendText(out, p.name);
    out += ",\"ranking\":" + std::to_string(p.ranking) + ",\"score\":" + std::to_string(p.score) + "}";
}

}  // namespace

std::string RankingInfoText(const RankingInfo& r) {
    std::string out;
    // An estimate that avoids regrowth, not a limit: 100 rows reserve 9696 bytes, and longer text
    // still grows the string.
    out.reserve(96 + 96 * r.playerData.size());
    // The member order is alphabetical at both levels and must stay so to match dump().
    out += "{\"generalData\":{\"midPos\":" + std::to_string(r.generalData.midPos) +
           ",\"nameSet\":" + (r.generalData.nameSet ? "true" : "false") +
           "},\"nameSet\":" + (r.nameSet ? "true" : "false") + ",\"playerData\":[";
    for (size_t i = 0; i < r.playerData.size(); ++i) {
        // A comma goes before each row but the first, so an empty page gives [].
        if (i) out += ',';
        AppendPlayer(out, r.playerData[i]);
    }
    out += "]}";
    return out;
}

void to_json(nlohmann::json& j, const ZorvaneData& z) {
    j = {{"serverVersion", z.serverVersion},
         {"result", z.result},
         {"deviceId", z.deviceId},
         {"name", z.name},
         {"weapon", z.weapon},
         {"hat", z.hat},
         {"beltLevel", z.beltLevel}};
}

void to_json(nlohmann::json& j, const Registration& r) { j = {{"deviceId", r.deviceId}, {"token", r.token}}; }

void to_json(nlohmann::json& j, const TitleChoice& t) { j = {{"weapon", t.weapon}, {"hat", t.hat}}; }

}  // namespace board
