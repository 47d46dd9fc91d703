/*
 * Starts a password-protected Redis and checks that a store works with the right password and
 * throws StoreError without it.
 */
#include <gtest/gtest.h>

#include "server/store/StoreAddress.h"
#include "tests/engine/store/StoreTestDir.h"
#include "tests/server/RedisProcess.h"

namespace board::test {
namespace {

TEST(RedisStore, SpeaksOnlyWithTheRightPassword) {
    rt::test::TempDir dir;
    RedisProcess redis(dir.Path(), "s3cret-board");
    for (const std::string wrong : {"", "guess"}) {
        // Opening and the first command share the try block, so the refusal may come from either.
        try {
            auto store = StoreOpenerFor(redis.StoreSetting(), wrong)();
            store->AddDevice("alpha", "digest");
            ADD_FAILURE() << "a store without the password was served";
        } catch (const StoreError& e) {
            // The error text may end up in logs, so it must not contain the password.
            EXPECT_EQ(std::string(e.what()).find("s3cret"), std::string::npos) << e.what();
        }
    }
    auto store = StoreOpenerFor(redis.StoreSetting(), "s3cret-board")();
    EXPECT_TRUE(store->AddDevice("alpha", "digest"));
    EXPECT_EQ(store->AdmitWrite("alpha", "digest", {}), Admission::Admitted);
}

}  // namespace
}  // namespace board::test
