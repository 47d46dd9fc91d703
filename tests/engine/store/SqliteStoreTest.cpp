/*
 * Exercises a key-value store kept in a SQLite file, through its public calls and, where those are
 * not enough, through the raw table, the log and the size of the write-ahead file. Each test makes
 * its own temporary folder and opens railtop.db in it. Setters and deletes change what later reads
 * return at once, EndFrame commits them, and closing the store commits what is left. The
 * persistence tests therefore write, close, open the same path again and compare.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <bit>
#include <cstring>
#include <limits>

#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestDir.h"

namespace rt {
namespace {

// Hands ownership to the caller, whose variable then decides when the file is closed. The
// std::move is needed because the store is a member of a local object, which a return does not
// move from by itself.
std::unique_ptr<SqliteStore> OpenFile(const std::filesystem::path& file) {
    auto opened = SqliteStore::Open(file);
    EXPECT_TRUE(opened.store) << opened.message;
    return std::move(opened.store);
}

TEST(SqliteStore, ValuesSurviveCloseAndReopenExactly) {
    // Declared before the store, so it is destroyed after it and the folder outlives the open
    // file.
    test::TempDir dir;
    const auto file = dir.Path() / "railtop.db";
    const int32_t ints[] = {
        0, 1, -1, 123456, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    // Values that an ordinary comparison or a trip through decimal text could blur: -0.0f equals
    // 0.0f, 1e-45f rounds to the smallest denormal, and the last entry is a NaN with extra payload
    // bits.
    const float floats[] = {0.7f,
                            -0.0f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7fc01234u)};
    // The length 3 is given because a string built from the bare literal would end at the zero
    // byte after "a".
    const std::string texts[] = {"", "true", "你以为能夺走我的称号？哈哈哈！", std::string("a\0b", 3),
                                 "a|b\nc"};
    {
        // The inner scope destroys this store, so the reads further down come from the file and
        // not from its memory.
        auto store = OpenFile(file);
        for (size_t i = 0; i < std::size(ints); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(texts); ++i) store->SetString("s" + std::to_string(i), texts[i]);
        store->SetString("键", "值");
        store->SetInt(std::string_view(), 77);  // the empty key is a key like any other
        store->EndFrame();
    }
    auto store = OpenFile(file);
    // The default 42 is not among the stored numbers, so a lost key cannot pass as a stored one.
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), ints[i]);
    // Compares bits, since a NaN is unequal even to itself and the sign of -0.0f would go
    // unnoticed.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f" + std::to_string(i), 42.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << "float " << i;
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_TRUE(store->HasKey("s" + std::to_string(i)));
        EXPECT_EQ(store->GetString("s" + std::to_string(i), "default"), texts[i]);
    }
    EXPECT_EQ(store->GetString("键"), "值");
    EXPECT_EQ(store->GetInt(""), 77);
}

TEST(SqliteStore, MissingAndMistypedKeysReadAsTheDefault) {
    test::TempDir dir;
    auto store = OpenFile(dir.Path() / "railtop.db");
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins", 7), 7);
    EXPECT_EQ(store->GetFloat("AmbientTime", 0.7f), 0.7f);
    EXPECT_EQ(store->GetString("currentHat", "hat0"), "hat0");
    EXPECT_EQ(store->GetString("currentHat"), "");

    // One key of each type, then read through the wrong getters. Nothing is converted: the integer
    // 5 does not become 5.0, and the text "12" is not parsed as 12.
    store->SetInt("n", 5);
    store->SetFloat("x", 2.5f);
    store->SetString("t", "12");
    EXPECT_EQ(store->GetFloat("n", -1), -1);
    EXPECT_EQ(store->GetString("n", "d"), "d");
    EXPECT_EQ(store->GetInt("x", -1), -1);
    EXPECT_EQ(store->GetInt("t", -1), -1);
    EXPECT_TRUE(store->HasKey("t"));

    // A later set of another type replaces the value and its type.
    store->SetString("n", "five");
    EXPECT_EQ(store->GetInt("n", -1), -1);
    EXPECT_EQ(store->GetString("n"), "five");
}

// Outside tools read a float as the number it is; a value written the older way, as the
// float's bits in an integer, still reads; a row the game cannot read is named in the log.
TEST(SqliteStore, FloatsAreRealAndOddRowsReadAsTheDefault) {
    test::TempDir dir;
    const auto file = dir.Path() / "railtop.db";
    // The temporary store dies at the end of this statement, which commits the value and closes
    // the file before the raw connection opens it.
    OpenFile(file)->SetFloat("AmbientTime", 0.7f);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value), value FROM kv WHERE key = 'AmbientTime'", -1, &s,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "real");
    EXPECT_FLOAT_EQ(static_cast<float>(sqlite3_column_double(s, 1)), 0.7f);
    // Comes after the checks because the column text belongs to the statement, and before the
    // close because sqlite3_close refuses a connection with open statements.
    sqlite3_finalize(s);
    // The bits of 0.25f are 0x3e800000, so the row holds the integer 1048576000 with type 1, and
    // GetFloat has to turn it back into 0.25.
    const std::string oldFloat =
        "INSERT INTO kv VALUES('old', 1, " + std::to_string(std::bit_cast<uint32_t>(0.25f)) + ")";
    // Both type 0 rows are unreadable as an int32_t: 'abc' is no number, and 5000000000 is above
    // the maximum of 2147483647.
    for (const std::string& sql : {oldFloat, std::string("INSERT INTO kv VALUES('coins', 0, 'abc')"),
                                   std::string("INSERT INTO kv VALUES('big', 0, 5000000000)")})
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);

    auto store = OpenFile(file);
    EXPECT_EQ(store->GetFloat("AmbientTime"), 0.7f);
    EXPECT_EQ(store->GetFloat("old"), 0.25f);
    testing::internal::CaptureStderr();
    EXPECT_EQ(store->GetInt("coins", 9), 9);
    EXPECT_EQ(store->GetInt("coins", 9), 9);
    EXPECT_EQ(store->GetInt("big", 4), 4);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->HasKey("coins"));
    EXPECT_NE(log.find("\"coins\" holds type 0 with the text \"abc\""), std::string::npos) << log;
    // The search resumes 40 characters past the first mention, looking for a second report caused
    // by the second GetInt.
    EXPECT_EQ(log.find("coins", log.find("coins") + 40), std::string::npos) << "logged twice: " << log;
    EXPECT_NE(log.find("5000000000"), std::string::npos) << log;
}

// The disk fills after the store has opened: the frame's values stay in memory, the game says
// saving fails (once), and the next commit after space returns writes them all.
TEST(SqliteStore, AFailedCommitIsTriedAgainWithNothingDropped) {
    test::TempDir dir;
    const auto file = dir.Path() / "railtop.db";
    auto store = OpenFile(file);
    // Committed before the limit is set, so the file already exists with an older value that the
    // retry must replace.
    store->SetInt("coins", 1);
    store->EndFrame();

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Left at its default action, this signal would end the test process instead of letting the
    // write fail.
    auto previous = ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    rlimit full = saved;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the limit again
    // afterwards.
    full.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    testing::internal::CaptureStderr();
    store->SetInt("coins", 266);
    // 256 KiB cannot fit in a file held to 64 KiB, so the commit has to fail.
    store->SetString("big", std::string(256 * 1024, 'x'));
    for (int frame = 0; frame < 5; ++frame) store->EndFrame();
    // Read now, because the next successful commit makes SavingWorks true again.
    const bool failed = !store->SavingWorks();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Nothing is set in this frame, so what it commits is the values left over from the failed
    // ones.
    store->EndFrame();
    const std::string log = testing::internal::GetCapturedStderr();
    ::signal(SIGXFSZ, previous);

    EXPECT_TRUE(failed);
    EXPECT_TRUE(store->SavingWorks());
    EXPECT_EQ(store->GetInt("coins"), 266);
    const auto first = log.find("saving failed");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("saving failed", first + 1), std::string::npos) << "logged every frame: " << log;
    EXPECT_NE(log.find("saving works again"), std::string::npos) << log;
    store.reset();
    auto reopened = OpenFile(file);
    EXPECT_EQ(reopened->GetInt("coins"), 266);
    EXPECT_EQ(reopened->GetString("big").size(), 256u * 1024);
}

TEST(SqliteStore, DeletesLastAcrossReopen) {
    test::TempDir dir;
    const auto file = dir.Path() / "railtop.db";
    {
        auto store = OpenFile(file);
        for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
        store->EndFrame();
        // "b" is already committed, so this delete must reach the file and not merely cancel a
        // pending write.
        store->DeleteKey("b");
        store->DeleteKey("never-set");
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_TRUE(store->HasKey("a"));
    }  // the destructor commits the pending delete
    {
        auto store = OpenFile(file);
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetInt("c"), 1);
        // The order matters: the value set after DeleteAll must survive it, although both go into
        // the same commit.
        store->DeleteAll();
        store->SetInt("after", 2);
        EXPECT_FALSE(store->HasKey("a"));
        store->EndFrame();
    }
    auto store = OpenFile(file);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 2);
}

TEST(SqliteStore, ReadsSeeThisFramesWritesBeforeTheCommit) {
    test::TempDir dir;
    auto store = OpenFile(dir.Path() / "railtop.db");
    // EndFrame is not called in this test, so each read is answered with changes still pending.
    store->SetInt("coins", 10);
    store->SetInt("coins", 11);
    EXPECT_EQ(store->GetInt("coins"), 11);
    store->DeleteKey("coins");
    EXPECT_FALSE(store->HasKey("coins"));
    store->SetString("coins", "x");
    EXPECT_EQ(store->GetString("coins"), "x");
}

// Counts the WAL's size: a frame that changes nothing must not touch the file.
TEST(SqliteStore, FramesWithoutChangesWriteNothing) {
    test::TempDir dir;
    const auto file = dir.Path() / "railtop.db";
    auto store = OpenFile(file);
    const auto wal = dir.Path() / "railtop.db-wal";
    store->SetInt("coins", 3);
    store->SetString("hat", "viking");
    store->EndFrame();
    // Measured while the store is open, since SQLite normally removes this file when the last
    // connection closes.
    const auto walSize = std::filesystem::file_size(wal);
    EXPECT_GT(walSize, 0u);
    for (int frame = 0; frame < 20; ++frame) {
        store->SetInt("coins", 3);  // the same value again is no change
        store->SetString("hat", "viking");
        store->DeleteKey("absent");
        (void)store->GetInt("coins");
        store->EndFrame();
    }
    EXPECT_EQ(std::filesystem::file_size(wal), walSize);
    // A real change must make the file grow, which shows that the size is a usable measure.
    store->SetInt("coins", 4);
    store->EndFrame();
    EXPECT_GT(std::filesystem::file_size(wal), walSize);
}

}  // namespace
}  // namespace rt
