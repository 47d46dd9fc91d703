#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace rt {

// Values held in memory: the store of headless tests, the stand-in when the save file cannot
// be written, and the copy the file store reads from.
class MemoryStore final : public KeyValueStore {
public:
    // A stored value of no type the game asks for; kept so the log can name it.
    struct Unreadable {
        std::string description;
        bool operator==(const Unreadable&) const = default;
    };
    using Value = std::variant<int32_t, float, std::string, Unreadable>;

    // `savingWorks` false: the stand-in for a save file that cannot be written.
    explicit MemoryStore(bool savingWorks = true) : savingWorks_(savingWorks) {}

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int32_t value) override { Put(key, value); }
    void SetFloat(std::string_view key, float value) override { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }
    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override { values_.clear(); }
    bool SavingWorks() const override { return savingWorks_; }
    // Unreadable values are left out: a replay starts as if they were absent.
    std::vector<StoreEntry> Entries() const override;

    void Put(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    // Equal type and equal bits (a NaN equals itself): setting it again changes nothing.
    static bool Same(const Value& a, const Value& b);

private:
    template <class T>
    T Get(std::string_view key, T defaultValue, const char* typeName) const;

    std::map<std::string, Value, std::less<>> values_;
    mutable std::set<std::string, std::less<>> reportedKeys_;  // mistyped keys already logged
    bool savingWorks_;
};

}  // namespace rt
