/*
 * Checks that a folder's lock has one holder, even within one process: a second lock reports
 * HeldElsewhere, another folder stays free, and destroying the holder releases it.
 */
#include <gtest/gtest.h>

#include "engine/store/DataDirLock.h"
#include "tests/engine/store/StoreTestDir.h"

namespace rt {
namespace {

TEST(DataDirLock, OneHolderPerFolderUntilItLetsGo) {
    test::TempDir dir;
    auto first = std::make_unique<DataDirLock>(dir.Path() / "data");
    EXPECT_FALSE(first->HeldElsewhere());
    EXPECT_TRUE(DataDirLock(dir.Path() / "data").HeldElsewhere());
    EXPECT_FALSE(DataDirLock(dir.Path() / "other").HeldElsewhere());
    first.reset();
    EXPECT_FALSE(DataDirLock(dir.Path() / "data").HeldElsewhere());
}

}  // namespace
}  // namespace rt
