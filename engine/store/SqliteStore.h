#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

// The durable store: one SQLite table, WAL journal, every value also held in memory. The
// sets and deletes of a frame are committed together when the frame ends, so a frame costs
// at most one commit and a frame without changes costs none. A commit that fails keeps its
// changes and is tried again at the next frame's end: nothing set is dropped meanwhile.
class SqliteStore final : public KeyValueStore {
public:
    // Damaged: the file is proven not to be a store of ours (not a database, corrupt, failed
    // check, foreign schema). ReadOnly: it can be read but not written. Unusable: anything
    // else (no permission, no file handles, a full disk, a lock held elsewhere).
    enum class OpenError { None, Damaged, ReadOnly, Unusable };
    struct OpenResult {
        std::unique_ptr<SqliteStore> store;
        OpenError error = OpenError::None;
        std::string message;
    };

    // Opens or creates the file for reading and writing.
    static OpenResult Open(const std::filesystem::path& file);
    // Reads an existing file without writing anything to it or beside it where it can help it.
    static OpenError ReadInto(const std::filesystem::path& file, MemoryStore& values, std::string& message);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int32_t value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }
    bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<StoreEntry> Entries() const override;
    void EndFrame() override;
    bool SavingWorks() const override { return !failing_; }

private:
    explicit SqliteStore(sqlite3* db);
    OpenError Prepare(std::string& message);
    void Set(std::string_view key, MemoryStore::Value value);
    bool Commit();
    void RollBack();
    bool WritePending();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    MemoryStore values_;
    // Changes not yet on disk: a value to store, or nothing for a deleted key.
    std::map<std::string, std::optional<MemoryStore::Value>, std::less<>> pending_;
    bool clearPending_ = false;  // DeleteAll waits to be written before the pending changes
    bool failing_ = false;       // the last commit failed; logged once until one succeeds
};

}  // namespace rt
