/*
 * Holds a hand-made JSON writer to the exact bytes of the library's dump, for a default record and
 * a filled one.
 */
#include <gtest/gtest.h>

#include "server/service/Json.h"

namespace board {
namespace {

TEST(RankingInfoText, IsTheSameTextAsTheGeneralWriter) {
    RankingInfo info;
    EXPECT_EQ(RankingInfoText(info), nlohmann::json(info).dump());
    info.nameSet = true;
    info.generalData = {true, 2};
    // The third name needs every kind of escape: quote, backslash, short control forms and a
    // numeric one.
    info.playerData = {{"dev-1", "Kira", 16, 40, 12000, 7},
                       {"dev_2", "", 0, 0, 0, 8},
                       {"odd", std::string("q\"\\\n\t\r\b\f\x01 x"), 2147483647, -1, 5, 9}};
    EXPECT_EQ(RankingInfoText(info), nlohmann::json(info).dump());
    EXPECT_EQ(nlohmann::json::parse(RankingInfoText(info))["playerData"][2]["name"], info.playerData[2].name);
}

}  // namespace
}  // namespace board
