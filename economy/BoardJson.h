#pragma once

#include <string>
#include <string_view>

#include "server/protocol/BoardRecords.h"

namespace rt {

// Readers of the leaderboard service's answers. Everything in them is hostile: a reader gives
// false with the reason in `error` for anything that is not the record's shape, bounds every
// text (device ids, names, item ids), clamps every number into what the game can reach and
// keeps a page within the service's largest size. Members left out keep their defaults.
bool ParseServerVersion(std::string_view body, std::string& version, std::string& error);
bool ParseZorvaneData(std::string_view body, board::ZorvaneData& out, std::string& error);
bool ParseRankingInfo(std::string_view body, board::RankingInfo& out, std::string& error);
bool ParsePostResults(std::string_view body, board::PostResults& out, std::string& error);
bool ParseRegistration(std::string_view body, board::Registration& out, std::string& error);

// The bodies the game sends.
std::string PostDataJson(const board::PostData& values);
std::string NameJson(std::string_view name);
std::string TitleJson(const board::TitleChoice& title);
std::string DeviceJson(std::string_view deviceId);

}  // namespace rt
