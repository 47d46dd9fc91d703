#pragma once

#include <map>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace rt {

// The store of headless tests: same rules, nothing written to disk.
class MemoryStore final : public KeyValueStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<StoreEntry> Entries() const override;

private:
    std::map<std::string, decltype(StoreEntry::value), std::less<>> values_;
};

}  // namespace rt
