/*
 * Reads the belt level from a title holder's record; a request for that record is only logged.
 */
#include "economy/LeaderboardsManager.h"

#include <charconv>

#include "engine/util/Log.h"

namespace rt {

LeaderboardsManager* LeaderboardsManager::instance = nullptr;

bool LeaderboardsManager::ParseBeltLevel(const std::vector<std::string>& data, int& level) {
    if (data.size() < 5) return false;
    const std::string& text = data[4];
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, level);
    // The whole entry must be a number: "12a" returns false, although level has already become 12.
    return ec == std::errc() && ptr == end && !text.empty();
}

void LeaderboardsManager::GetZorvaneData() {
    LogInfo("leaderboards: title holder requested; no service is set up");
}

}  // namespace rt
