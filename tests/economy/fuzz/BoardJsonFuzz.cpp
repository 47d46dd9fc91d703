/*
 * Passes one arbitrary body to every leaderboard reader in turn and traps when an accepted record
 * breaks a bound or a refused page has no reason. The version, post result and registration
 * readers have no checks on their output here; they only have to return.
 */
#include <cstdint>
#include <string>
#include <string_view>

#include "economy/BoardJson.h"
#include "server/protocol/NameRules.h"
#include "server/protocol/ValueLimits.h"

// Any answer of the leaderboard service: each reader refuses it with a reason or gives a record
// within the bounds the screen relies on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The view is not null-terminated, so the readers must keep to its size.
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string error, version;
    rt::ParseServerVersion(body, version, error);

    board::RankingInfo page;
    if (rt::ParseRankingInfo(body, page, error)) {
        if (page.playerData.size() > size_t(board::api::kMaxPageSize)) __builtin_trap();
        // 0 is allowed even on an empty page; any other centre must be the index of an existing
        // row.
        if (page.generalData.midPos < 0 ||
            (page.generalData.midPos > 0 && size_t(page.generalData.midPos) >= page.playerData.size()))
            __builtin_trap();
        for (const board::PlayerData& p : page.playerData)
            if (!board::IsValidDeviceId(p.id) || p.name.size() > board::kNameMaxLength || p.ranking < 1 ||
                !board::IsReachable(board::Category::Score, p.score))
                __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }

    board::ZorvaneData holder;
    // HolderRecord is called only after an accepted body. An entry that is empty or holds white
    // space would shift the fields when a joined record is split at spaces.
    if (rt::ParseZorvaneData(body, holder, error))
        for (const std::string& entry : board::HolderRecord(holder))
            if (entry.empty() || entry.find_first_of(" \t\r\n") != std::string::npos) __builtin_trap();

    board::PostResults results;
    rt::ParsePostResults(body, results, error);
    board::Registration registration;
    rt::ParseRegistration(body, registration, error);
    return 0;
}
