#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestDir.h"

namespace rt {
namespace {

std::unique_ptr<SqliteStore> OpenFile(const std::filesystem::path& file) {
    auto opened = SqliteStore::Open(file);
    EXPECT_TRUE(opened.store) << opened.message;
    return std::move(opened.store);
}

TEST(SqliteStore, ValuesSurviveCloseAndReopenExactly) {
    test::TempDir dir;
    const auto file = dir.Path() / "railtop.db";
    const int32_t ints[] = {
        0, 1, -1, 123456, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    const float floats[] = {0.7f,
                            -0.0f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7fc01234u)};
    const std::string texts[] = {"", "true", "你以为能夺走我的称号？哈哈哈！", std::string("a\0b", 3),
                                 "a|b\nc"};
    {
        auto store = OpenFile(file);
        for (size_t i = 0; i < std::size(ints); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(texts); ++i) store->SetString("s" + std::to_string(i), texts[i]);
        store->SetString("键", "值");
        store->SetInt(std::string_view(), 77);  // the empty key is a key like any other
        store->EndFrame();
    }
    auto store = OpenFile(file);
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), ints[i]);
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

TEST(SqliteStore, DeletesLastAcrossReopen) {
    test::TempDir dir;
    const auto file = dir.Path() / "railtop.db";
    {
        auto store = OpenFile(file);
        for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
        store->EndFrame();
        store->DeleteKey("b");
        store->DeleteKey("never-set");
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_TRUE(store->HasKey("a"));
    }  // the destructor commits the pending delete
    {
        auto store = OpenFile(file);
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetInt("c"), 1);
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
    store->SetInt("coins", 4);
    store->EndFrame();
    EXPECT_GT(std::filesystem::file_size(wal), walSize);
}

}  // namespace
}  // namespace rt
