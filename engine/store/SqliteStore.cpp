#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <vector>

#include "engine/util/Log.h"

namespace rt {

namespace {

enum TypeCode : int { kInt = 0, kFloat = 1, kText = 2 };

SqliteStore::OpenError Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
            return SqliteStore::OpenError::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SqliteStore::OpenError::Busy;
        default:
            return SqliteStore::OpenError::CannotOpen;
    }
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Runs a statement without parameters and collects the first column of every row.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) rows.push_back(ColumnText(s, 0));
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc;
}

// Binds a key for the duration of one use of a statement; the view need not end in a zero.
class BoundKey final {
public:
    BoundKey(sqlite3_stmt* s, std::string_view key) : s_(s) {
        // An empty view may hold a null pointer, which SQLite would bind as NULL.
        sqlite3_bind_text(s_, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    }
    ~BoundKey() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    BoundKey(const BoundKey&) = delete;
    BoundKey& operator=(const BoundKey&) = delete;

private:
    sqlite3_stmt* s_;
};

}  // namespace

SqliteStore::SqliteStore(sqlite3* db) : db_(db) {}

SqliteStore::~SqliteStore() {
    EndFrame();
    for (sqlite3_stmt* s : {select_, upsert_, delete_, deleteAll_}) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
}

SqliteStore::OpenResult SqliteStore::Open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return {nullptr, Classify(rc), message};
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(db));
    std::string message;
    OpenError error = store->Configure(message);
    if (error != OpenError::None) return {nullptr, error, message};
    return {std::move(store), OpenError::None, {}};
}

SqliteStore::OpenError SqliteStore::Configure(std::string& message) {
    auto fail = [&](int rc) {
        message = sqlite3_errmsg(db_);
        return Classify(rc);
    };
    sqlite3_busy_timeout(db_, 200);

    // Checked before anything is written, so a rejected file is kept exactly as it was found:
    // until then closing must neither checkpoint into the file nor delete its WAL.
    KeepFilesOnClose(true);
    std::vector<std::string> rows;
    if (int rc = Query(db_, "PRAGMA quick_check", rows); rc != SQLITE_OK) return fail(rc);
    if (rows.size() != 1 || rows.front() != "ok") {
        message = "integrity check failed: " + (rows.empty() ? std::string("no answer") : rows.front());
        return OpenError::Damaged;
    }

    rows.clear();
    if (int rc = Query(
            db_, "SELECT name || ' ' || type || ' ' || pk FROM pragma_table_info('kv') ORDER BY cid", rows);
        rc != SQLITE_OK)
        return fail(rc);
    if (rows.empty()) {
        std::vector<std::string> tables;
        if (int rc = Query(db_, "SELECT name FROM sqlite_master", tables); rc != SQLITE_OK) return fail(rc);
        if (!tables.empty()) {
            message = "holds other tables (" + tables.front() + ") and no store table";
            return OpenError::Damaged;
        }
    } else if (rows != std::vector<std::string>{"key TEXT 1", "type INTEGER 0", "value  0"}) {
        message = "store table has an unknown layout";
        return OpenError::Damaged;
    }

    rows.clear();
    if (int rc = Query(db_, "PRAGMA journal_mode=WAL", rows); rc != SQLITE_OK) return fail(rc);
    if (rows.empty() || rows.front() != "wal")
        LogWarning("store: WAL journal not available, using ", rows.empty() ? "the default" : rows.front());
    // FULL syncs the WAL on each commit: a finished frame survives a power cut, not only a kill.
    if (int rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return fail(rc);
    const char* create =
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID";
    if (int rc = sqlite3_exec(db_, create, nullptr, nullptr, nullptr); rc != SQLITE_OK) return fail(rc);

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&select_, "SELECT type, value FROM kv WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM kv"},
    };
    for (auto [target, sql] : statements)
        if (int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
            rc != SQLITE_OK)
            return fail(rc);
    KeepFilesOnClose(false);
    return OpenError::None;
}

void SqliteStore::KeepFilesOnClose(bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

std::optional<SqliteStore::Row> SqliteStore::Read(std::string_view key) const {
    BoundKey bound(select_, key);
    int rc = sqlite3_step(select_);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) LogError("store: reading \"", key, "\" failed: ", sqlite3_errmsg(db_));
        return std::nullopt;
    }
    Row row;
    row.type = sqlite3_column_int(select_, 0);
    if (row.type == kText)
        row.text = ColumnText(select_, 1);
    else
        row.number = sqlite3_column_int64(select_, 1);
    return row;
}

int32_t SqliteStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto row = Read(key);
    if (!row || row->type != kInt) return defaultValue;
    if (row->number < std::numeric_limits<int32_t>::min() ||
        row->number > std::numeric_limits<int32_t>::max()) {
        LogWarning("store: \"", key, "\" holds ", row->number,
                   ", out of the 32-bit range; using the default");
        return defaultValue;
    }
    return static_cast<int32_t>(row->number);
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
    auto row = Read(key);
    if (!row || row->type != kFloat) return defaultValue;
    return std::bit_cast<float>(static_cast<uint32_t>(row->number));
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto row = Read(key);
    if (!row || row->type != kText) return std::string(defaultValue);
    return std::move(row->text);
}

bool SqliteStore::HasKey(std::string_view key) const { return Read(key).has_value(); }

// Floats are kept as their bit pattern: NaN payloads and -0 come back exactly.
void SqliteStore::SetInt(std::string_view key, int32_t value) { Write(key, Row{kInt, value, {}}); }
void SqliteStore::SetFloat(std::string_view key, float value) {
    Write(key, Row{kFloat, std::bit_cast<uint32_t>(value), {}});
}
void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Row{kText, 0, std::string(value)});
}

void SqliteStore::Write(std::string_view key, const Row& row) {
    // Writing what is already stored is no change and must not cost a commit.
    if (auto current = Read(key);
        current && current->type == row.type && current->number == row.number && current->text == row.text)
        return;
    if (!BeginFrameTransaction()) return;
    BoundKey bound(upsert_, key);
    sqlite3_bind_int(upsert_, 2, row.type);
    if (row.type == kText)
        sqlite3_bind_text(upsert_, 3, row.text.data(), static_cast<int>(row.text.size()), SQLITE_STATIC);
    else
        sqlite3_bind_int64(upsert_, 3, row.number);
    if (sqlite3_step(upsert_) != SQLITE_DONE) ReportFailure("write");
}

void SqliteStore::DeleteKey(std::string_view key) {
    if (!HasKey(key) || !BeginFrameTransaction()) return;
    BoundKey bound(delete_, key);
    if (sqlite3_step(delete_) != SQLITE_DONE) ReportFailure("delete");
}

void SqliteStore::DeleteAll() {
    if (!BeginFrameTransaction()) return;
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) ReportFailure("delete all");
    sqlite3_reset(deleteAll_);
}

std::vector<StoreEntry> SqliteStore::Entries() const {
    std::vector<StoreEntry> entries;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv ORDER BY key", -1, &s, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::string key = ColumnText(s, 0);
        const int64_t number = sqlite3_column_int64(s, 2);
        switch (sqlite3_column_int(s, 1)) {
            case kInt:
                // Out of range reads as absent, as GetInt treats it.
                if (number >= std::numeric_limits<int32_t>::min() &&
                    number <= std::numeric_limits<int32_t>::max())
                    entries.push_back({std::move(key), static_cast<int32_t>(number)});
                break;
            case kFloat:
                entries.push_back({std::move(key), std::bit_cast<float>(static_cast<uint32_t>(number))});
                break;
            case kText:
                entries.push_back({std::move(key), ColumnText(s, 2)});
                break;
            default:
                break;
        }
    }
    if (rc != SQLITE_DONE) LogError("store: listing the stored values failed: ", sqlite3_errmsg(db_));
    sqlite3_finalize(s);
    return entries;
}

bool SqliteStore::BeginFrameTransaction() {
    if (inTransaction_) return true;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ReportFailure("begin");
        return false;
    }
    inTransaction_ = true;
    return true;
}

void SqliteStore::EndFrame() {
    if (!inTransaction_) return;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ReportFailure("commit");  // a commit still open is tried again at the next frame's end
        return;
    }
    inTransaction_ = false;
    if (failing_) LogInfo("store: writing works again");
    failing_ = false;
}

void SqliteStore::ReportFailure(const char* what) {
    // Some errors roll the whole transaction back; the frame's values are then lost.
    bool rolledBack = inTransaction_ && sqlite3_get_autocommit(db_);
    inTransaction_ = !sqlite3_get_autocommit(db_);
    if (rolledBack)
        LogError("store: ", what, " failed and rolled back this frame's changes: ", sqlite3_errmsg(db_));
    else if (!failing_)
        LogError("store: ", what, " failed: ", sqlite3_errmsg(db_));
    failing_ = true;
}

}  // namespace rt
