#pragma once
// The records the leaderboard screen and the board service exchange, and the board's API paths.
// Plain data and the standard library only, so the game's client can include it as it is.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace board {

// The leaderboard version both sides speak; a client with another one is told the board was reset.
inline constexpr std::string_view kServerVersion = "pineapple";

enum class Category { BeltLevel = 0, CoinCombo = 1, Score = 2 };
inline constexpr std::array<Category, 3> kCategories{Category::BeltLevel, Category::CoinCombo,
                                                     Category::Score};

// The category keys the screen keeps in its type text, also the path segment of a ranking page.
inline constexpr std::string_view CategoryKey(Category c) {
    switch (c) {
        case Category::BeltLevel:
            return "beltLevel";
        case Category::CoinCombo:
            return "coinCombo";
        case Category::Score:
            return "score";
    }
    return "score";
}

inline std::optional<Category> CategoryFromKey(std::string_view key) {
    for (Category c : kCategories)
        if (CategoryKey(c) == key) return c;
    return std::nullopt;
}

struct PostData {
    int32_t beltLevel = 0;
    int32_t coinCombo = 0;
    int32_t score = 0;

    int32_t Get(Category c) const {
        return c == Category::BeltLevel ? beltLevel : c == Category::CoinCombo ? coinCombo : score;
    }
    int32_t& Get(Category c) {
        return c == Category::BeltLevel ? beltLevel : c == Category::CoinCombo ? coinCombo : score;
    }
    bool operator==(const PostData&) const = default;
};

struct PostResults {
    std::vector<PostData> data;
};

struct PlayerData {
    std::string id;
    std::string name;
    int32_t beltLevel = 0;
    int32_t coinCombo = 0;
    int32_t score = 0;
    int32_t ranking = 0;  // 1-based
};

struct GeneralData {
    bool nameSet = false;
    int32_t midPos = 0;  // index in playerData of the row the page is centred on
};

struct RankingInfo {
    bool nameSet = false;
    std::vector<PlayerData> playerData;
    GeneralData generalData;
};

struct ZorvaneData {
    std::string serverVersion;
    bool result = false;  // false: nobody holds the title
    std::string deviceId;
    std::string name;
    std::string weapon;
    std::string hat;
    int32_t beltLevel = 0;
};

inline constexpr std::string_view kUnnamedHolder = "Nameless";

// The stored holder record: device id, name, weapon id, hat id, belt level as decimal text; empty when
// nobody holds the title. Entries are split at white space when read back, so an unnamed holder gets a
// stand-in name rather than an empty entry.
inline std::vector<std::string> HolderRecord(const ZorvaneData& z) {
    if (!z.result || z.deviceId.empty()) return {};
    std::string name = z.name.empty() ? std::string(kUnnamedHolder) : z.name;
    return {z.deviceId, name, z.weapon, z.hat, std::to_string(z.beltLevel)};
}

// The title choice: the weapon and hat a holder is met with in the title fights.
struct TitleChoice {
    std::string weapon = "fist0";
    std::string hat = "hat0";
};

// Registration answer: the secret a device sends with every write, shown to it once.
struct Registration {
    std::string deviceId;
    std::string token;
};

namespace api {
inline constexpr std::string_view kVersion = "/v1/version";
inline constexpr std::string_view kHolder = "/v1/holder";
inline constexpr std::string_view kRankings =
    "/v1/rankings/";                                         // + category key, ?around=ID&device=ID&count=N
inline constexpr std::string_view kDevices = "/v1/devices";  // POST {"deviceId"} registers
// Writes under /v1/devices/ID: POST .../values (PostData), PUT .../name {"name"}, PUT .../title
// (TitleChoice); each with the header "Authorization: Bearer TOKEN".
inline constexpr int kDefaultPageSize = 41;
inline constexpr int kMaxPageSize = 101;
}  // namespace api

}  // namespace board
