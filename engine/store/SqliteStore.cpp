#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/util/Log.h"

namespace rt {

namespace {

enum TypeCode : int { kInt = 0, kFloat = 1, kText = 2 };

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID";

SqliteStore::OpenError Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return SqliteStore::OpenError::Damaged;
        case SQLITE_READONLY:
            return SqliteStore::OpenError::ReadOnly;
        default:
            return SqliteStore::OpenError::Unusable;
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

// While on, closing neither checkpoints into the file nor deletes its WAL: the file is left
// exactly as it was found.
void KeepAsFound(sqlite3* db, bool on) {
    int keep = on ? 1 : 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep, nullptr);
}

// Closes a connection that was only looked at.
void CloseUntouched(sqlite3* db) {
    KeepAsFound(db, true);
    sqlite3_close_v2(db);
}

// Checks, before anything is written, that the file is intact and holds only what the game
// itself creates: the one table, or nothing yet. Triggers, views and indexes are foreign.
SqliteStore::OpenError Check(sqlite3* db, std::string& message) {
    auto fail = [&](int rc) {
        message = sqlite3_errmsg(db);
        return Classify(rc);
    };
    std::vector<std::string> rows;
    if (int rc = Query(db, "PRAGMA quick_check", rows); rc != SQLITE_OK) return fail(rc);
    if (rows.size() != 1 || rows.front() != "ok") {
        message = "integrity check failed: " + (rows.empty() ? std::string("no answer") : rows.front());
        return SqliteStore::OpenError::Damaged;
    }
    rows.clear();
    if (int rc = Query(db, "SELECT type || ' ' || name FROM sqlite_master ORDER BY type, name", rows);
        rc != SQLITE_OK)
        return fail(rc);
    if (rows.empty()) return SqliteStore::OpenError::None;
    if (rows != std::vector<std::string>{"table kv"}) {
        message = "holds what the game never creates (" +
                  (rows.front() == "table kv" ? rows[1] : rows.front()) + ")";
        return SqliteStore::OpenError::Damaged;
    }
    rows.clear();
    if (int rc = Query(
            db, "SELECT name || ' ' || type || ' ' || pk FROM pragma_table_info('kv') ORDER BY cid", rows);
        rc != SQLITE_OK)
        return fail(rc);
    if (rows != std::vector<std::string>{"key TEXT 1", "type INTEGER 0", "value  0"}) {
        message = "store table has an unknown layout";
        return SqliteStore::OpenError::Damaged;
    }
    return SqliteStore::OpenError::None;
}

// One stored row as the game reads it. Floats are REAL; the float's bits in an integer are
// the form older versions wrote.
MemoryStore::Value ToValue(sqlite3_stmt* s) {
    const int type = sqlite3_column_int(s, 1);
    const int column = sqlite3_column_type(s, 2);
    const int64_t number = sqlite3_column_int64(s, 2);
    if (type == kInt && column == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(number);
    if (type == kFloat && column == SQLITE_FLOAT) return static_cast<float>(sqlite3_column_double(s, 2));
    if (type == kFloat && column == SQLITE_INTEGER && number >= 0 &&
        number <= std::numeric_limits<uint32_t>::max())
        return std::bit_cast<float>(static_cast<uint32_t>(number));
    if (type == kText && column == SQLITE_TEXT) return ColumnText(s, 2);
    const char* kinds[] = {"", "the integer ", "the real ", "the text ", "a blob", "nothing"};
    std::string shown = column == SQLITE_BLOB || column == SQLITE_NULL ? "" : "\"" + ColumnText(s, 2) + "\"";
    return MemoryStore::Unreadable{"type " + std::to_string(type) + " with " + kinds[column] + shown};
}

int Load(sqlite3* db, MemoryStore& values) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &s, nullptr);
    if (rc != SQLITE_OK) {
        // A fresh file has no table yet.
        sqlite3_finalize(s);
        return sqlite3_errcode(db) == SQLITE_ERROR ? SQLITE_OK : rc;
    }
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) values.Put(ColumnText(s, 0), ToValue(s));
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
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

bool Step(sqlite3_stmt* s) { return sqlite3_step(s) == SQLITE_DONE; }

// "file:" URI of a path, with the characters a URI gives meaning to escaped.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(c >> 4) & 0xf];
            uri += hex[c & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Reads every row of the file `name` (a path or a "file:" URI) without writing to it.
SqliteStore::OpenError ReadWith(const std::string& name, MemoryStore& values, std::string& message) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return Classify(rc);
    }
    sqlite3_busy_timeout(db, 200);
    SqliteStore::OpenError error = Check(db, message);
    if (error == SqliteStore::OpenError::None) {
        if (rc = Load(db, values); rc != SQLITE_OK) {
            message = sqlite3_errmsg(db);
            error = Classify(rc);
        }
    }
    CloseUntouched(db);
    return error;
}

}  // namespace

SqliteStore::SqliteStore(sqlite3* db) : db_(db) {}

SqliteStore::~SqliteStore() {
    EndFrame();
    if (!pending_.empty() || clearPending_)
        LogError("store: closing with ", pending_.size(),
                 " changes that could not be saved: ", sqlite3_errmsg(db_));
    for (sqlite3_stmt* s : {upsert_, delete_}) sqlite3_finalize(s);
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
    // SQLite quietly opens a file it may not write for reading only.
    if (sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close_v2(db);
        return {nullptr, OpenError::ReadOnly, "the file is read-only"};
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(db));
    std::string message;
    if (OpenError error = store->Prepare(message); error != OpenError::None) {
        store.reset();
        return {nullptr, error, message};
    }
    return {std::move(store), OpenError::None, {}};
}

SqliteStore::OpenError SqliteStore::Prepare(std::string& message) {
    auto fail = [&](int rc) {
        message = sqlite3_errmsg(db_);
        return Classify(rc);
    };
    sqlite3_busy_timeout(db_, 200);
    // Until the file has passed its check, a rejected file is kept exactly as it was found.
    KeepAsFound(db_, true);
    if (OpenError error = Check(db_, message); error != OpenError::None) return error;
    if (int rc = Load(db_, values_); rc != SQLITE_OK) return fail(rc);

    std::vector<std::string> rows;
    if (int rc = Query(db_, "PRAGMA journal_mode=WAL", rows); rc != SQLITE_OK) return fail(rc);
    if (rows.empty() || rows.front() != "wal")
        LogWarning("store: WAL journal not available, using ", rows.empty() ? "the default" : rows.front());
    // FULL syncs the WAL on each commit: a finished frame survives a power cut, not only a kill.
    if (int rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return fail(rc);
    if (int rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK) return fail(rc);
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&upsert_,
         "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
    };
    for (auto [target, sql] : statements)
        if (int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
            rc != SQLITE_OK)
            return fail(rc);
    KeepAsFound(db_, false);
    // A lock held elsewhere must not stall a frame; the commit is simply tried again.
    sqlite3_busy_timeout(db_, 0);
    return OpenError::None;
}

SqliteStore::OpenError SqliteStore::ReadInto(const std::filesystem::path& file, MemoryStore& values,
                                             std::string& message) {
    OpenError error = ReadWith(file.string(), values, message);
    // Where the WAL index cannot be made (a read-only folder, a full disk) and no WAL holds
    // anything, the main file holds everything and can be read as a file nothing changes.
    std::error_code ec;
    const auto walSize = std::filesystem::file_size(file.string() + "-wal", ec);
    if (error != OpenError::None && error != OpenError::Damaged && (ec || walSize == 0))
        error = ReadWith(ImmutableUri(file), values, message);
    return error;
}

int32_t SqliteStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return values_.GetInt(key, defaultValue);
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
    return values_.GetFloat(key, defaultValue);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return values_.GetString(key, defaultValue);
}

void SqliteStore::Set(std::string_view key, MemoryStore::Value value) {
    // Setting what is already stored is no change and must not cost a commit.
    if (const MemoryStore::Value* current = values_.Find(key); current && MemoryStore::Same(*current, value))
        return;
    values_.Put(key, value);
    pending_.insert_or_assign(std::string(key), std::move(value));
}

void SqliteStore::DeleteKey(std::string_view key) {
    if (!values_.HasKey(key)) return;
    values_.DeleteKey(key);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqliteStore::DeleteAll() {
    values_.DeleteAll();
    pending_.clear();
    clearPending_ = true;
}

std::vector<StoreEntry> SqliteStore::Entries() const { return values_.Entries(); }

void SqliteStore::EndFrame() {
    if (pending_.empty() && !clearPending_) return;
    bool committed = Commit();
    if (!committed && sqlite3_errcode(db_) == SQLITE_FULL) {
        // The WAL may be what fills the disk: moving it into the file frees its pages.
        RollBack();
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        committed = Commit();
    }
    if (!committed) {
        if (!failing_)
            LogError("store: saving failed (", sqlite3_errmsg(db_),
                     "); progress is kept in memory and saving is tried again every frame");
        failing_ = true;
        RollBack();
        return;
    }
    pending_.clear();
    clearPending_ = false;
    if (failing_) LogInfo("store: saving works again; everything is on disk");
    failing_ = false;
}

void SqliteStore::RollBack() {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqliteStore::Commit() {
    return sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK && WritePending() &&
           sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteStore::WritePending() {
    if (clearPending_ && sqlite3_exec(db_, "DELETE FROM kv", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    for (const auto& [key, value] : pending_) {
        if (!value) {
            BoundKey bound(delete_, key);
            if (!Step(delete_)) return false;
            continue;
        }
        BoundKey bound(upsert_, key);
        if (auto* i = std::get_if<int32_t>(&*value)) {
            sqlite3_bind_int(upsert_, 2, kInt);
            sqlite3_bind_int64(upsert_, 3, *i);
        } else if (auto* f = std::get_if<float>(&*value)) {
            sqlite3_bind_int(upsert_, 2, kFloat);
            // A NaN has no REAL form in SQLite (it becomes NULL): its bits go in as an integer.
            if (std::isnan(*f))
                sqlite3_bind_int64(upsert_, 3, std::bit_cast<uint32_t>(*f));
            else
                sqlite3_bind_double(upsert_, 3, *f);
        } else if (auto* s = std::get_if<std::string>(&*value)) {
            sqlite3_bind_int(upsert_, 2, kText);
            sqlite3_bind_text(upsert_, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        }
        if (!Step(upsert_)) return false;
    }
    return true;
}

}  // namespace rt
