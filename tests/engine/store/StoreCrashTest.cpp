// Kills a writing process at random moments and checks that every finished frame survived.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "engine/store/OpenStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestDir.h"

namespace rt {
namespace {

using Clock = std::chrono::steady_clock;

// The child: continues from the stored frame, sets several values per frame, reports each
// finished frame on the pipe. It never returns; the parent kills it.
[[noreturn]] void RunWriter(const std::filesystem::path& dataDir, int reportFd) {
    auto store = OpenStore(dataDir);
    int32_t frame = store->GetInt("frame");
    for (;;) {
        ++frame;
        const std::string slot = std::to_string(frame % 10);
        store->SetInt("frame", frame);
        store->SetInt("k" + slot, frame);
        store->SetString("s" + slot, "frame " + std::to_string(frame));
        store->SetFloat("half", static_cast<float>(frame) * 0.5f);
        store->EndFrame();
        if (::write(reportFd, &frame, sizeof frame) != sizeof frame) ::_exit(3);
    }
}

// Reads whatever frame numbers have arrived, waiting until `until` at most (or for EOF).
void Drain(int fd, int32_t& lastReported, Clock::time_point until, bool toEof) {
    for (;;) {
        int wait =
            toEof ? -1
                  : static_cast<int>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
        if (!toEof && wait < 0) return;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, wait) <= 0) return;
        int32_t frames[256];
        ssize_t n = ::read(fd, frames, sizeof frames);
        if (n <= 0) return;
        // Each number is written whole: pipe writes below PIPE_BUF are atomic.
        lastReported = frames[static_cast<size_t>(n) / sizeof(int32_t) - 1];
    }
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        result = "no answer";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    return result;
}

TEST(StoreCrash, EveryFinishedFrameSurvivesSigkill) {
    test::TempDir dir;
    const auto file = dir.Path() / "railtop.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 40000);

    int32_t stored = 0;
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunWriter(dir.Path(), fds[1]);
        }
        ::close(fds[1]);
        int32_t reported = stored;
        Drain(fds[0], reported, Clock::now() + std::chrono::microseconds(delayMicros(random)), false);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        Drain(fds[0], reported, {}, true);
        ::close(fds[0]);

        if (!std::filesystem::exists(file)) {  // killed before the store was first made
            ASSERT_EQ(reported, 0);
            continue;
        }
        ASSERT_EQ(IntegrityCheck(file), "ok");
        auto opened = SqliteStore::Open(file);
        ASSERT_TRUE(opened.store) << opened.message;
        KeyValueStore& store = *opened.store;
        const int32_t frame = store.GetInt("frame");
        // The frame being committed when the kill came may or may not be in; none finished is lost.
        ASSERT_GE(frame, reported);
        ASSERT_LE(frame, reported + 1);
        ASSERT_GE(frame, stored);
        for (int32_t f = frame; f > frame - 10 && f > 0; --f) {
            const std::string slot = std::to_string(f % 10);
            ASSERT_EQ(store.GetInt("k" + slot), f) << "slot " << slot;
            ASSERT_EQ(store.GetString("s" + slot), "frame " + std::to_string(f));
        }
        if (frame > 0) {
            ASSERT_EQ(store.GetFloat("half"), static_cast<float>(frame) * 0.5f);
        }
        stored = frame;
    }
    EXPECT_GT(stored, 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace rt
