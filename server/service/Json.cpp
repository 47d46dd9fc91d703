#include "server/service/Json.h"

namespace board {

void to_json(nlohmann::json& j, const PostData& p) {
    j = {{"beltLevel", p.beltLevel}, {"coinCombo", p.coinCombo}, {"score", p.score}};
}

void to_json(nlohmann::json& j, const PostResults& p) { j = {{"data", p.data}}; }

void to_json(nlohmann::json& j, const PlayerData& p) {
    j = {{"id", p.id},       {"name", p.name},      {"beltLevel", p.beltLevel}, {"coinCombo", p.coinCombo},
         {"score", p.score}, {"ranking", p.ranking}};
}

void to_json(nlohmann::json& j, const GeneralData& g) { j = {{"nameSet", g.nameSet}, {"midPos", g.midPos}}; }

void to_json(nlohmann::json& j, const RankingInfo& r) {
    j = {{"nameSet", r.nameSet}, {"playerData", r.playerData}, {"generalData", r.generalData}};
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
