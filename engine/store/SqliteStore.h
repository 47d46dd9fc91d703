#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

// The durable store: one SQLite table, WAL journal. The sets and deletes of a frame go into
// one open transaction that EndFrame commits, so a frame costs at most one commit and a
// frame without changes costs none.
class SqliteStore final : public KeyValueStore {
public:
    enum class OpenError { None, Damaged, Busy, CannotOpen };
    struct OpenResult {
        std::unique_ptr<SqliteStore> store;
        OpenError error = OpenError::None;
        std::string message;
    };

    // Opens or creates the file and checks it is an intact store of ours. Damaged means the
    // file is not a usable store (not SQLite, failed check, foreign schema).
    static OpenResult Open(const std::filesystem::path& file);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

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
    void EndFrame() override;

private:
    // One stored value as it sits in the table: a type code, and a number or a text.
    struct Row {
        int type = 0;
        int64_t number = 0;
        std::string text;
    };

    explicit SqliteStore(sqlite3* db);
    OpenError Configure(std::string& message);
    void KeepFilesOnClose(bool keep);
    std::optional<Row> Read(std::string_view key) const;
    void Write(std::string_view key, const Row& row);
    bool BeginFrameTransaction();
    void ReportFailure(const char* what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool inTransaction_ = false;
    bool failing_ = false;  // the last write or commit failed; logged once until it recovers
};

}  // namespace rt
