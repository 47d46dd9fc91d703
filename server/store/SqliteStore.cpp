/*
 * Keeps devices, their best values and their rate counters in one SQLite file and answers ranking
 * pages from it. Each SqliteStore owns one connection and the statements prepared on it; a call
 * binds its arguments with With, then runs the statement through Run, First or ReadRows. Public
 * methods that write open a Transaction, which holds a process-wide mutex and SQLite's write lock
 * until it ends; leaving it without Commit rolls the work back. AddDevice and RaiseValues store
 * the rank keys that PageAround later counts and sorts by.
 */
#include "server/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

#include "server/store/Digest.h"

namespace board {
namespace {

// Each category ranks by one integer column: the value in the high half and the inverted arrival
// sequence in the low half, so a higher key ranks first and equal values keep their arrival order (for the
// first 2^32 arrivals: ample for one board's life).
int64_t RankKey(int32_t value, int64_t seq) {
    // Value 5 at sequence 1 gives 5 * 2^32 + 4294967294 and at sequence 2 gives 5 * 2^32 +
    // 4294967293, so the earlier arrival ranks first; any key for value 6 beats both.
    return (int64_t{value} << 32) | (int64_t{0xFFFFFFFF} - (seq & 0xFFFFFFFF));
}

struct Columns {
    const char* value;
    const char* key;
};
// Indexed by the integer value of Category, as categories_ is, so the order here must follow that
// enum.
constexpr std::array<Columns, 3> kColumns{
    {{"belt", "belt_key"}, {"combo", "combo_key"}, {"score", "score_key"}}};

// Runs at every open, so each statement must leave existing data alone: the last line keeps a
// sequence counter that is already there. The key columns have no default, so an insert has to
// supply them.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS devices(
  id TEXT PRIMARY KEY,
  token_hash TEXT NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  weapon TEXT NOT NULL DEFAULT 'fist0',
  hat TEXT NOT NULL DEFAULT 'hat0',
  belt INTEGER NOT NULL DEFAULT 0, combo INTEGER NOT NULL DEFAULT 0, score INTEGER NOT NULL DEFAULT 0,
  belt_key INTEGER NOT NULL, combo_key INTEGER NOT NULL, score_key INTEGER NOT NULL,
  rate_window INTEGER NOT NULL DEFAULT 0, rate_count INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS devices_belt ON devices(belt_key);
CREATE INDEX IF NOT EXISTS devices_combo ON devices(combo_key);
CREATE INDEX IF NOT EXISTS devices_score ON devices(score_key);
CREATE TABLE IF NOT EXISTS counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS registrations(address TEXT PRIMARY KEY, reg_window INTEGER NOT NULL,
  reg_count INTEGER NOT NULL);
INSERT OR IGNORE INTO counters VALUES('seq', 0);
)";

class Statement final {
public:
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
            throw StoreError(std::string("sqlite prepare: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the arguments in order and resets the statement for a fresh run.
    template <typename... Args>
    Statement& With(const Args&... args) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        int i = 1;
        (Bind(i++, args), ...);
        // Arguments match ?1, ?2 and so on by position, whatever order the numbers have in the SQL
        // text.
        return *this;
    }
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // The reset ends the failed run, so the statement does not stay active on the connection;
        // the error can still be read from the handle afterwards.
        sqlite3_reset(stmt_);
        throw StoreError(std::string("sqlite step: ") + sqlite3_errmsg(sqlite3_db_handle(stmt_)) + " (" +
                         std::to_string(sqlite3_extended_errcode(sqlite3_db_handle(stmt_))) + ") in " +
                         sqlite3_sql(stmt_));
    }
    void Run() {
        while (Step()) {
        }
    }
    // Reads the first row with `read` and resets, so no read stays open on the connection.
    template <typename Read>
    auto First(Read read) -> std::optional<decltype(read(*this))> {
        std::optional<decltype(read(*this))> out;
        // The row must be read before the reset, which invalidates its columns. One step is enough
        // for UPDATE ... RETURNING too, since SQLite makes all the changes before it returns the
        // first row.
        if (Step()) out = read(*this);
        sqlite3_reset(stmt_);
        return out;
    }
    int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::string Text(int col) const {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, sqlite3_column_bytes(stmt_, col)) : std::string();
    }

private:
    void Bind(int i, std::string_view s) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view need not outlive the
        // bind.
        sqlite3_bind_text(stmt_, i, s.data(), int(s.size()), SQLITE_TRANSIENT);
    }
    void Bind(int i, const std::string& s) { Bind(i, std::string_view(s)); }
    void Bind(int i, int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    void Bind(int i, int v) { sqlite3_bind_int64(stmt_, i, v); }

    sqlite3_stmt* stmt_ = nullptr;
};

int64_t Int0(Statement& s) { return s.Int(0); }

// The statements of one category. Prepare fills them by position, so the member order and its
// initializer list must change together.
struct CategoryStatements {
    Statement keyOf, countAbove, above, below, top, raise;
};

class SqliteStore final : public Store {
public:
    explicit SqliteStore(const std::string& path) {
        int rc = sqlite3_open_v2(path.c_str(), &handle_.db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // SQLite usually hands back a handle even when the open fails. handle_ already owns it, so
        // the throw below still closes it.
        db_ = handle_.db;
        if (rc != SQLITE_OK)
            throw StoreError("sqlite open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "no memory"));
        sqlite3_busy_timeout(db_, 5000);
        // WAL lets readers run beside the one writer. NORMAL keeps every commit through a crash of the
        // service and never corrupts the file; a power cut may drop the last commits, which the next post of
        // the same bests restores, since a game posts its records at every game over.
        Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        // The write lock is taken up front so that processes starting together create the schema
        // one after the other. The journal mode has to be set before this, as it cannot change
        // inside a transaction, and Prepare has to come after, as it needs the tables.
        Exec("BEGIN IMMEDIATE;");
        Exec(kSchema);
        Exec("COMMIT;");
        Prepare();
    }

    // A transaction left open would pin an old snapshot and lock out this connection's writes.
    bool Broken() const override { return sqlite3_get_autocommit(db_) == 0; }

    bool AddDevice(std::string_view id, std::string_view tokenHash) override {
        Transaction tx(*this);
        auto& s = *insertDevice_;
        // Each key draws its own sequence number. A taken id makes the insert change no row, yet
        // the commit keeps the drawn numbers as used; gaps do no harm because only their order
        // counts.
        s.With(id, tokenHash, RankKey(0, NextSeq()), RankKey(0, NextSeq()), RankKey(0, NextSeq())).Run();
        bool added = sqlite3_changes(db_) == 1;
        tx.Commit();
        return added;
    }

    std::optional<Profile> ProfileOf(std::string_view id) override {
        return profileOf_->With(id).First([](Statement& s) {
            return Profile{s.Text(0), s.Text(1), s.Text(2)};
        });
    }

    std::optional<PostData> RaiseValues(std::string_view id, const PostData& values) override {
        Transaction tx(*this);
        auto read = valuesOf_->With(id).First([](Statement& s) {
            return PostData{int32_t(s.Int(0)), int32_t(s.Int(1)), int32_t(s.Int(2))};
        });
        // Returning here without Commit rolls back through the destructor.
        if (!read) return std::nullopt;
        PostData stored = *read;
        for (Category c : kCategories) {
            // An equal value is skipped so that it keeps its old key and its place among ties.
            // With 3, 10, 500 stored and 2, 12, 500 posted, only the second is written and 3, 12,
            // 500 is returned.
            if (values.Get(c) <= stored.Get(c)) continue;
            stored.Get(c) = values.Get(c);
            categories_[int(c)]
                ->raise.With(int64_t{stored.Get(c)}, RankKey(stored.Get(c), NextSeq()), id)
                .Run();
        }
        tx.Commit();
        return stored;
    }

    bool SetName(std::string_view id, std::string_view name) override {
        Transaction tx(*this);
        setName_->With(name, id).Run();
        // SQLite counts matched rows, so setting the same name again still gives true; only an
        // unknown id gives false.
        bool changed = sqlite3_changes(db_) == 1;
        tx.Commit();
        return changed;
    }

    bool SetTitle(std::string_view id, const TitleChoice& title) override {
        Transaction tx(*this);
        setTitle_->With(title.weapon, title.hat, id).Run();
        bool changed = sqlite3_changes(db_) == 1;
        tx.Commit();
        return changed;
    }

    std::optional<RankPage> PageAround(Category category, std::string_view around, int count) override {
        auto& cs = *categories_[int(category)];
        RankPage page;
        if (around.empty()) {
            // A single SELECT sees one snapshot by itself, and the page defaults of rank 1 and
            // position 0 already fit the top.
            ReadRows(cs.top.With(count), page.rows);
            return page;
        }
        // One read transaction so the rank and the rows come from the same moment.
        Exec("BEGIN;");
        struct EndRead {
            sqlite3* db;
            ~EndRead() { sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr); }
        } endRead{db_};
        auto key = cs.keyOf.With(around).First(Int0);
        if (!key) return std::nullopt;
        int64_t above = cs.countAbove.With(*key).First(Int0).value_or(0);

        std::vector<RankedRow> list;
        // Up to count rows are fetched on each side, so the page can still be filled when one side
        // runs short. The better rows arrive nearest first and are reversed to best first; the
        // second query uses <=, so the player is its first row and lands at index self.
        ReadRows(cs.above.With(*key, count), list);
        std::reverse(list.begin(), list.end());
        int self = int(list.size());
        ReadRows(cs.below.With(*key, count), list);
        // Centres the window, then shifts it to stay inside the list. For the last of 100 players
        // and count 5, the list holds 5 better rows and the player: self is 5, start is min(3, 1)
        // = 1 and end is 6.
        int start = std::max(0, std::min(self - count / 2, int(list.size()) - count));
        int end = std::min(int(list.size()), start + count);
        page.rows.assign(std::make_move_iterator(list.begin() + start),
                         std::make_move_iterator(list.begin() + end));
        // above - self is the number of better players not fetched. In the same example 99 - 5 + 1
        // + 1 gives first rank 96, and midPos 4 points at rank 100.
        page.firstRank = int32_t(above - self + start + 1);
        page.midPos = self - start;
        return page;
    }

    Admission AdmitWrite(std::string_view id, std::string_view tokenHash, const WriteWindow& w) override {
        Transaction tx(*this);
        auto stored = tokenOf_->With(id).First([](Statement& s) { return s.Text(0); });
        // Both refusals roll back before counting, so a wrong token uses up none of the device's
        // quota.
        if (!stored) return Admission::UnknownDevice;
        if (!SameDigest(*stored, tokenHash)) return Admission::WrongToken;
        int64_t count = countWrite_->With(id, w.number).First(Int0).value_or(0);
        tx.Commit();
        // Refused writes are counted and committed as well. With a limit of 30, the 30th write in
        // a window is admitted and the 31st is limited.
        return count > w.limit ? Admission::Limited : Admission::Admitted;
    }

    bool AdmitRegistration(std::string_view address, const WriteWindow& w) override {
        Transaction tx(*this);
        int64_t count = countRegistration_->With(address, w.number).First(Int0).value_or(0);
        tx.Commit();
        return count <= w.limit;
    }

private:
    // Must not be nested on one thread, because the mutex is not recursive. BEGIN IMMEDIATE takes
    // the write lock before the first read, so what a method reads cannot be changed by another
    // writer before it updates.
    class Transaction final {
    public:
        // Writers of this process take turns here, so they queue at once instead of in SQLite's busy
        // handler, whose sleeps grow to 100 ms; other processes on the same file still wait there.
        explicit Transaction(SqliteStore& s) : lock_(WriterTurn()), s_(s) { s_.Exec("BEGIN IMMEDIATE;"); }
        ~Transaction() {
            // Runs before lock_ is released, so the next writer in this process starts after the
            // rollback. An error is ignored here, but a transaction left open shows up in Broken.
            if (!done_) sqlite3_exec(s_.db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        }
        void Commit() {
            s_.Exec("COMMIT;");
            // Set only after COMMIT succeeds, so a failed commit is still rolled back.
            done_ = true;
        }

    private:
        static std::mutex& WriterTurn() {
            static std::mutex m;
            return m;
        }
        std::lock_guard<std::mutex> lock_;
        SqliteStore& s_;
        bool done_ = false;
    };

    void Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            // SQLite allocates the message, so it is copied and freed before the throw.
            std::string why = err ? err : "unknown";
            sqlite3_free(err);
            throw StoreError("sqlite: " + why + " (" + std::to_string(sqlite3_extended_errcode(db_)) +
                             ") in " + sql);
        }
    }

    // One counter serves all devices and categories. Call it inside a Transaction, so that the
    // number is rolled back with the write that used it.
    int64_t NextSeq() {
        auto seq = nextSeq_->With().First(Int0);
        if (!seq) throw StoreError("sqlite: sequence counter missing");
        return *seq;
    }

    // Appends without clearing, which PageAround relies on to join its two halves. The column
    // order is that of rowColumns in Prepare.
    static void ReadRows(Statement& s, std::vector<RankedRow>& out) {
        while (s.Step())
            out.push_back({s.Text(0), s.Text(1), {int32_t(s.Int(2)), int32_t(s.Int(3)), int32_t(s.Int(4))}});
        s.With();  // reset: the read ends here
    }

    std::unique_ptr<Statement> Make(const std::string& sql) { return std::make_unique<Statement>(db_, sql); }

    void Prepare() {
        insertDevice_ = Make(
            "INSERT OR IGNORE INTO devices(id, token_hash, belt_key, combo_key, score_key) VALUES(?1, ?2, "
            "?3, ?4, ?5)");
        tokenOf_ = Make("SELECT token_hash FROM devices WHERE id = ?1");
        profileOf_ = Make("SELECT name, weapon, hat FROM devices WHERE id = ?1");
        valuesOf_ = Make("SELECT belt, combo, score FROM devices WHERE id = ?1");
        setName_ = Make("UPDATE devices SET name = ?1 WHERE id = ?2");
        setTitle_ = Make("UPDATE devices SET weapon = ?1, hat = ?2 WHERE id = ?3");
        nextSeq_ = Make("UPDATE counters SET value = value + 1 WHERE name = 'seq' RETURNING value");
        // One row per address, reused for each new window. The SET expressions see the old row, so
        // the CASE compares the previous window: with window 7 and count 4 stored, another hit in
        // 7 gives 5 and a hit in 8 gives 1.
        countRegistration_ = Make(
            "INSERT INTO registrations VALUES(?1, ?2, 1) ON CONFLICT(address) DO UPDATE SET "
            "reg_count = CASE WHEN reg_window = excluded.reg_window THEN reg_count + 1 ELSE 1 END, "
            "reg_window = excluded.reg_window RETURNING reg_count");
        countWrite_ = Make(
            "UPDATE devices SET rate_count = CASE WHEN rate_window = ?2 THEN rate_count + 1 ELSE 1 END, "
            "rate_window = ?2 WHERE id = ?1 RETURNING rate_count");
        const std::string rowColumns = "SELECT id, name, belt, combo, score FROM devices ";
        size_t i = 0;
        for (const Columns& col : kColumns) {
            const std::string k = col.key;
            // A column name cannot be bound as a parameter, so each category gets its own SQL.
            // Statement can be neither copied nor moved; the braces construct each one in place.
            categories_[i++].reset(new CategoryStatements{
                Statement(db_, "SELECT " + k + " FROM devices WHERE id = ?1"),
                Statement(db_, "SELECT COUNT(*) FROM devices WHERE " + k + " > ?1"),
                Statement(db_, rowColumns + "WHERE " + k + " > ?1 ORDER BY " + k + " ASC LIMIT ?2"),
                Statement(db_, rowColumns + "WHERE " + k + " <= ?1 ORDER BY " + k + " DESC LIMIT ?2"),
                Statement(db_, rowColumns + "ORDER BY " + k + " DESC LIMIT ?1"),
                Statement(db_, "UPDATE devices SET " + std::string(col.value) + " = ?1, " + k +
                                   " = ?2 WHERE id = ?3"),
            });
        }
    }

    // Declared first so it closes last, after every statement is finalized.
    struct Handle {
        sqlite3* db = nullptr;
        // sqlite3_close refuses to close while prepared statements remain, and does nothing for a
        // null handle.
        ~Handle() { sqlite3_close(db); }
    } handle_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statement> insertDevice_, tokenOf_, profileOf_, valuesOf_, setName_, setTitle_, nextSeq_,
        countWrite_, countRegistration_;
    std::array<std::unique_ptr<CategoryStatements>, 3> categories_;
};

}  // namespace

// Throws StoreError when the file cannot be opened or set up, rather than returning null.
std::unique_ptr<Store> OpenSqliteStore(const std::string& path) {
    return std::make_unique<SqliteStore>(path);
}

}  // namespace board
