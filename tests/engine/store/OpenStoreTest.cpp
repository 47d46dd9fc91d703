/*
 * Checks what OpenStore does with the state it finds in a data folder. A damaged or foreign file
 * is moved aside under a "corrupt" name and a fresh store begins; a file that is merely unusable,
 * through permissions, a lock or a folder in the way, stays where it is and the game runs without
 * saving. Both groups are parameterised: a case prepares the folder, then one shared test opens
 * the store and examines values, files and the captured log. Stores are closed by scope or reset
 * before a file is read or opened again. The last part covers the choice of the default folder
 * from the environment.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/store/MemoryStore.h"
#include "engine/store/OpenStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestDir.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// A folder gives a marker text and a missing file gives an empty one, so callers can compare
// without testing for existence first.
std::string ReadFile(const fs::path& file) {
    if (fs::is_directory(file)) return "(folder)";
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test has to come first: with a shorter text the subtraction would wrap around and
    // compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The kept store files, without their -wal and -shm companions.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 matches at the start only, so this is a prefix test.
        if (name.rfind("railtop.db.corrupt-", 0) == 0 && !EndsWith(name, "-wal") && !EndsWith(name, "-shm"))
            found.push_back(entry.path());
    }
    // A directory is listed in no particular order; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// A real store of many pages, closed cleanly so everything sits in the main file.
void MakeBigStore(const fs::path& file) {
    // 3000 values of 100 bytes come to about 300,000 bytes, so the middle of the file, where cases
    // cut or overwrite it, lies well behind the header. The store closes when this function
    // returns.
    auto store = SqliteStore::Open(file).store;
    for (int i = 0; i < 3000; ++i)
        store->SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
}

// Runs SQL through sqlite3 directly, going around SqliteStore. Opening creates a missing file but
// keeps an existing one, so it can also add foreign objects to a real store.
void MakeForeignDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// One way to spoil the store file; make receives the path the store is going to use.
struct BadFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// GoogleTest finds this through the parameter's namespace and prints the name instead of raw
// bytes.
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class BadStoreFile : public testing::TestWithParam<BadFileCase> {};

// Keeps the bad bytes for comparison, opens the folder, writes one value and closes. The bad file
// must survive byte for byte under its new name, and the second opening must find the new store
// with its value and set nothing aside again.
TEST_P(BadStoreFile, IsKeptAsideAndAFreshStoreBegins) {
    test::TempDir dir;
    const fs::path file = dir.Path() / "railtop.db";
    GetParam().make(file);
    const std::string badBytes = ReadFile(file);

    testing::internal::CaptureStderr();
    {
        auto store = OpenStore(dir.Path());
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        // MakeBigStore writes key1, so finding it here would mean that contents of the bad file
        // were carried over.
        EXPECT_FALSE(store->HasKey("key1"));
        EXPECT_FALSE(store->HasKey("coins"));
        store->SetInt("coins", 9);
    }
    const std::string log = testing::internal::GetCapturedStderr();

    const auto copies = CorruptCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u) << log;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files in full on failure.
    EXPECT_TRUE(ReadFile(copies[0]) == badBytes) << "the kept file differs from the bad one";
    EXPECT_NE(log.find(file.string()), std::string::npos) << log;
    EXPECT_NE(log.find(copies[0].string()), std::string::npos) << log;
    EXPECT_NE(log.find("[warning]"), std::string::npos) << log;
    EXPECT_EQ(OpenStore(dir.Path())->GetInt("coins"), 9);
    EXPECT_EQ(CorruptCopies(dir.Path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadStoreFile,
    testing::Values(BadFileCase{"Garbage",
                                [](const fs::path& f) {
                                    WriteFile(f, std::string(5000, '\x5a') + "not a database");
                                }},
                    BadFileCase{"ShortGarbage", [](const fs::path& f) { WriteFile(f, "SQLite format 3"); }},
                    BadFileCase{"TruncatedStore",
                                [](const fs::path& f) {
                                    MakeBigStore(f);
                                    // The first half keeps its valid header, so the damage is in
                                    // what is missing behind it.
                                    fs::resize_file(f, fs::file_size(f) / 2);
                                }},
                    BadFileCase{"DamagedPages",
                                [](const fs::path& f) {
                                    MakeBigStore(f);
                                    // Opening with both in and out keeps the old contents, where
                                    // out alone would empty the file. Only 8192 bytes in the
                                    // middle change; the header stays intact.
                                    std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                                    io.seekp(static_cast<std::streamoff>(fs::file_size(f) / 2));
                                    io << std::string(8192, '\xff');
                                }},
                    BadFileCase{"ForeignTables",
                                [](const fs::path& f) { MakeForeignDatabase(f, "CREATE TABLE scores(x);"); }},
                    BadFileCase{"WrongStoreLayout",
                                [](const fs::path& f) {
                                    // A sound database whose table has the expected name; it is
                                    // refused for how the table is defined.
                                    MakeForeignDatabase(f, "CREATE TABLE kv(key TEXT, value TEXT);");
                                }},
                    BadFileCase{"OneByte", [](const fs::path& f) { WriteFile(f, "x"); }},
                    BadFileCase{"TriggerThatDeletes",
                                [](const fs::path& f) {
                                    MakeBigStore(f);
                                    // The rows are intact, but with this trigger a single update
                                    // would empty the table. A store with such an extra object is
                                    // therefore set aside like a damaged one.
                                    MakeForeignDatabase(f,
                                                        "CREATE TRIGGER wipe AFTER UPDATE ON kv BEGIN "
                                                        "DELETE FROM kv; END;");
                                }},
                    BadFileCase{"ViewBesideTheStore",
                                [](const fs::path& f) {
                                    MakeBigStore(f);
                                    // A view changes no data, yet it too is foreign to the store
                                    // and makes the file count as bad.
                                    MakeForeignDatabase(f, "CREATE VIEW v AS SELECT * FROM kv;");
                                }}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// A store of a returning player, closed cleanly.
void MakePlayerStore(const fs::path& file) {
    // The 266 coins are the value that later tests look for to tell whether this store was read.
    auto store = SqliteStore::Open(file).store;
    store->SetInt("coins", 266);
    store->SetString("currentHat", "viking");
}

// Asks the system rather than reading the mode bits, because a privileged user may write in spite
// of them.
bool CanWrite(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

// One way to make the store unusable while its contents stay good, with what the player may still
// expect to see.
struct UnusableCase {
    const char* name;
    bool withStore;  // a player's store is in the folder before it is spoilt
    // Spoils the data folder without damaging the file; false: the case cannot be made here.
    std::function<bool(const fs::path& dir)> spoil;
    bool readable;  // the player's coins can still be shown
};

void PrintTo(const UnusableCase& c, std::ostream* out) { *out << c.name; }

class UnusableStoreFile : public testing::TestWithParam<UnusableCase> {};

// The opened store has to serve the game from memory: old coins where they can be read, 0
// otherwise, and new values for as long as it lives. On disk nothing may change and no copy may
// appear.
TEST_P(UnusableStoreFile, IsLeftUntouchedAndTheGameRunsInMemory) {
    test::TempDir dir;
    const fs::path file = dir.Path() / "railtop.db";
    if (GetParam().withStore) MakePlayerStore(file);
    const std::string bytes = ReadFile(file);
    // A privileged user is not held back by file modes, so the permission cases can't be produced
    // there and are skipped.
    if (!GetParam().spoil(dir.Path())) GTEST_SKIP() << "permissions do not bind this user";

    testing::internal::CaptureStderr();
    {
        auto store = OpenStore(dir.Path());
        EXPECT_FALSE(store->SavingWorks());
        EXPECT_EQ(store->GetInt("coins"), GetParam().readable ? 266 : 0);
        store->SetInt("coins", 300);
        // Ending a frame gives the store an occasion to save; the new value must outlast it, and
        // the log must not claim that saving works again.
        store->EndFrame();
        EXPECT_EQ(store->GetInt("coins"), 300);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // Access is given back before the comparison below; a file that can't be opened would read as
    // empty and look changed.
    fs::permissions(dir.Path(), fs::perms::owner_all);
    if (fs::is_regular_file(file)) fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    if (GetParam().withStore)
        EXPECT_TRUE(ReadFile(file) == bytes) << "the file changed";
    else
        EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(CorruptCopies(dir.Path()).empty());
    EXPECT_NE(log.find("not kept"), std::string::npos) << log;
    EXPECT_EQ(log.find("works again"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableStoreFile,
    testing::Values(UnusableCase{"StoreIsAFolder", false,
                                 [](const fs::path& d) {
                                     // With a folder in the file's place there is nothing to read,
                                     // so the coins start at 0.
                                     fs::create_directory(d / "railtop.db");
                                     return true;
                                 },
                                 false},
                    UnusableCase{"WalIsAFolder", true,
                                 [](const fs::path& d) {
                                     // Only the companion file's place is blocked. The main file
                                     // is whole, so the coins must still be shown.
                                     fs::create_directory(d / "railtop.db-wal");
                                     return true;
                                 },
                                 true},
                    UnusableCase{"NoPermission", true,
                                 [](const fs::path& d) {
                                     fs::permissions(d / "railtop.db", fs::perms::none);
                                     return ::access((d / "railtop.db").c_str(), R_OK) != 0;
                                 },
                                 false},
                    UnusableCase{"ReadOnlyFile", true,
                                 [](const fs::path& d) {
                                     fs::permissions(d / "railtop.db", fs::perms::owner_read);
                                     return !CanWrite(d / "railtop.db");
                                 },
                                 true},
                    UnusableCase{"ReadOnlyFolder", true,
                                 [](const fs::path& d) {
                                     // Read and execute allow listing and entering the folder, but
                                     // no file can be created in it, not even a companion of the
                                     // store.
                                     fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
                                     return !CanWrite(d);
                                 },
                                 true}),
    [](const testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

// Another program holds the file's lock while the game starts: nothing is read, nothing moved.
TEST(OpenStore, AFileLockedElsewhereIsLeftAsItIs) {
    test::TempDir dir;
    const fs::path file = dir.Path() / "railtop.db";
    MakePlayerStore(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone would still let others read, so the exclusive locking mode
    // is set as well. The UPDATE makes it a real write without altering any value.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET key = key;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    testing::internal::CaptureStderr();
    auto store = OpenStore(dir.Path());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store->SavingWorks());
    EXPECT_NE(log.find("not kept"), std::string::npos) << log;
    EXPECT_TRUE(CorruptCopies(dir.Path()).empty());
    // Undoing and closing releases the lock. The memory-backed store is dropped too, and a new
    // opening must then find the player's coins untouched.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.reset();
    EXPECT_EQ(OpenStore(dir.Path())->GetInt("coins"), 266);
}

TEST(OpenStore, MovesTheWalAlongWithADamagedFile) {
    test::TempDir dir;
    const fs::path file = dir.Path() / "railtop.db";
    WriteFile(file, std::string(4096, 'x'));
    // A log left behind would lie next to the fresh database under the name SQLite looks for,
    // although it belongs to the old one.
    WriteFile(dir.Path() / "railtop.db-wal", "old wal");
    testing::internal::CaptureStderr();
    auto store = OpenStore(dir.Path());
    // The text is not needed, but the capture has to be ended before another can begin.
    testing::internal::GetCapturedStderr();
    const auto copies = CorruptCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0].string() + "-wal"), "old wal");
    // The fresh store may have a log of its own or none, which reads as empty; only the old bytes
    // are ruled out.
    EXPECT_NE(ReadFile(dir.Path() / "railtop.db-wal"), "old wal");
    store->SetInt("coins", 1);
    store->EndFrame();
    EXPECT_EQ(store->GetInt("coins"), 1);
}

TEST(OpenStore, FallsBackToMemoryWhenNoFileCanBeMade) {
    test::TempDir dir;
    WriteFile(dir.Path() / "file", "a file, not a folder");
    testing::internal::CaptureStderr();
    // A path below a regular file can't become a folder for any user, so this case needs no
    // permissions and no skip.
    auto store = OpenStore(dir.Path() / "file" / "railtop");
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    EXPECT_FALSE(store->SavingWorks());
    EXPECT_NE(log.find("[error]"), std::string::npos) << log;
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3);
}

TEST(OpenStore, CreatesTheFolderAndKeepsValues) {
    test::TempDir dir;
    const fs::path dataDir = dir.Path() / "a" / "b";
    // The returned store is a temporary that closes at the end of the statement, so the next
    // opening reads the value from disk.
    OpenStore(dataDir)->SetString("currentWeapon", "sword1h0");
    EXPECT_TRUE(fs::exists(dataDir / "railtop.db"));
    EXPECT_EQ(OpenStore(dataDir)->GetString("currentWeapon"), "sword1h0");
    EXPECT_TRUE(CorruptCopies(dataDir).empty());
}

// The environment belongs to the whole process, so both variables are saved before a test and put
// back afterwards, also when an expectation fails.
class DataDirEnvironment : public testing::Test {
protected:
    void SetUp() override {
        Save("XDG_DATA_HOME", xdg_);
        Save("HOME", home_);
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", xdg_);
        Restore("HOME", home_);
    }

private:
    static void Save(const char* name, std::optional<std::string>& slot) {
        if (const char* v = std::getenv(name)) slot = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        // An empty slot means the variable was not set, which differs from being set to an empty
        // text, so it is removed rather than blanked.
        if (slot)
            ::setenv(name, slot->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> xdg_, home_;
};

TEST_F(DataDirEnvironment, FollowsXdgThenHome) {
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;
    };
    // An XDG folder counts only when it is an absolute path. Unset, empty and relative values all
    // fall back to .local/share under HOME.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/railtop"},
        {"", "/home/p", "/home/p/.local/share/railtop"},
        {nullptr, "/home/p", "/home/p/.local/share/railtop"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/railtop"},
    };
    for (const Case& c : cases) {
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(DefaultDataDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace rt
