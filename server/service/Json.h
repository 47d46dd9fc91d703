#pragma once
// The service's JSON form of the shared records; member names are the records' field names.

#include <nlohmann/json.hpp>

#include "server/protocol/BoardRecords.h"

namespace board {

void to_json(nlohmann::json& j, const PostData& p);
void to_json(nlohmann::json& j, const PostResults& p);
void to_json(nlohmann::json& j, const PlayerData& p);
void to_json(nlohmann::json& j, const GeneralData& g);
void to_json(nlohmann::json& j, const RankingInfo& r);
// The same text as to_json(RankingInfo) gives, written straight out: pages are most of the traffic and a
// page of a hundred rows would otherwise build six hundred JSON nodes.
std::string RankingInfoText(const RankingInfo& r);
void to_json(nlohmann::json& j, const ZorvaneData& z);
void to_json(nlohmann::json& j, const Registration& r);
void to_json(nlohmann::json& j, const TitleChoice& t);

}  // namespace board
