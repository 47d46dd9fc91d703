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
};

}  // namespace rt
