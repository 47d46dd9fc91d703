/*
 * Checks that DeviceId makes an id of 32 lowercase hex digits on first use, stores it in the data
 * folder and returns the same one afterwards, replacing a stored text that doesn't fit that form.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/store/DeviceId.h"
#include "tests/engine/store/StoreTestDir.h"

namespace rt {
namespace {

bool LooksLikeId(const std::string& id) { return std::regex_match(id, std::regex("[0-9a-f]{32}")); }

TEST(DeviceId, IsMadeOnceAndReadBack) {
    test::TempDir a, b;
    const std::string first = DeviceId(a.Path() / "data");
    EXPECT_TRUE(LooksLikeId(first)) << first;
    EXPECT_EQ(DeviceId(a.Path() / "data"), first);
    EXPECT_EQ(DeviceId(a.Path() / "data"), first);
    const std::string other = DeviceId(b.Path());
    EXPECT_TRUE(LooksLikeId(other));
    EXPECT_NE(other, first);
}

TEST(DeviceId, GarbledFileIsReplaced) {
    // Each text breaks one rule: empty, too short, a letter outside hex, one digit too many, and
    // uppercase digits at the right length.
    for (const std::string& garbled :
         {std::string(""), std::string("xyz"), std::string(32, 'G'), std::string(33, 'a'),
          std::string("0123456789ABCDEF0123456789ABCDEF")}) {
        test::TempDir dir;
        std::ofstream(dir.Path() / "device_id") << garbled;
        testing::internal::CaptureStderr();
        const std::string id = DeviceId(dir.Path());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(LooksLikeId(id)) << garbled;
        EXPECT_NE(log.find("device id"), std::string::npos) << log;
        // A second call must agree, which shows that the replacement was written to the file.
        EXPECT_EQ(DeviceId(dir.Path()), id);
    }
}

TEST(DeviceId, AcceptsAHandWrittenLineEnd) {
    test::TempDir dir;
    const std::string id = "0123456789abcdef0123456789abcdef";
    std::ofstream(dir.Path() / "device_id") << id << "\n";
    EXPECT_EQ(DeviceId(dir.Path()), id);
}

}  // namespace
}  // namespace rt
