#pragma once
// One connection to the board's datastore. Not shared between threads: the StorePool hands each request
// its own. Every operation is atomic on its own, so several service instances can share one datastore.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/protocol/BoardRecords.h"

namespace board {

// The datastore failed or is unreachable; the request is answered 503 and nothing is half-written.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Profile {
    std::string name;  // empty until the player registers one
    std::string weapon = "fist0";
    std::string hat = "hat0";
};

struct RankedRow {
    std::string id;
    std::string name;
    PostData values;
};

struct RankPage {
    int32_t firstRank = 1;  // 1-based rank of rows[0]
    int32_t midPos = 0;     // index of the row the page is centred on
    std::vector<RankedRow> rows;
};

enum class Admission { UnknownDevice, WrongToken, Limited, Admitted };

struct WriteWindow {
    int64_t number = 0;
    int seconds = 60;
    int limit = 30;
};

class Store {
public:
    virtual ~Store() = default;

    // A new device ranked at 0 in every category; false when the id is taken.
    virtual bool AddDevice(std::string_view id, std::string_view tokenHash) = 0;
    virtual std::optional<Profile> ProfileOf(std::string_view id) = 0;
    // Keeps the best of each value; a raised value ranks after those who reached it earlier.
    // Returns the stored values, or nothing for an unknown device.
    virtual std::optional<PostData> RaiseValues(std::string_view id, const PostData& values) = 0;
    virtual bool SetName(std::string_view id, std::string_view name) = 0;
    virtual bool SetTitle(std::string_view id, const TitleChoice& title) = 0;
    // Up to count rows centred on `around` (kept full near either end), or the top rows when `around`
    // is empty; nothing when `around` is unknown.
    virtual std::optional<RankPage> PageAround(Category category, std::string_view around, int count) = 0;
    // Checks that tokenHash is the device's and counts the write in window number `window` (each
    // `windowSeconds` long); past `limit` writes in that window the write is refused. One step, so a
    // write costs one datastore round trip before its own.
    virtual Admission AdmitWrite(std::string_view id, std::string_view tokenHash,
                                 const WriteWindow& window) = 0;
    // Counts a registration from a client address (an IP address as text) in the window; false past the
    // window's limit.
    virtual bool AdmitRegistration(std::string_view address, const WriteWindow& window) = 0;
    // The connection failed and must not be reused.
    virtual bool Broken() const { return false; }
};

}  // namespace board
