#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

// One stored value with its key, as a store lists its contents.
struct StoreEntry {
    std::string key;
    std::variant<int32_t, float, std::string> value;
};

// The persistent key-value store: 32-bit ints, 32-bit floats and texts by key.
// A key stored with another type than the one asked for reads as the default.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every stored value, ordered by key (a replay starts from a copy of them).
    virtual std::vector<StoreEntry> Entries() const = 0;

    // Called by the world when a frame ends: every value set in that frame is made durable.
    virtual void EndFrame() {}
    // False while what is set now would be lost when the game closes: the save file could not
    // be opened for writing, or writing to it fails at the moment.
    virtual bool SavingWorks() const { return true; }
};

// An int read back from the store, brought into [low, high] before the game counts with it;
// a value outside is logged with its key.
int32_t GetIntInRange(const KeyValueStore& store, std::string_view key, int32_t defaultValue, int32_t low,
                      int32_t high);

// The largest count or balance the game keeps: far enough below the 32-bit limit that adding
// to it never overflows.
constexpr int32_t kMaxStoredCount = 1'000'000'000;
// A count or a balance read back: 0 when absent, within 0..kMaxStoredCount.
inline int32_t GetCount(const KeyValueStore& store, std::string_view key) {
    return GetIntInRange(store, key, 0, 0, kMaxStoredCount);
}

}  // namespace rt
