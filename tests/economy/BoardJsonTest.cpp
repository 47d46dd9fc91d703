/*
 * Feeds literal JSON bodies to the readers of the leaderboard's answers and compares the records
 * they fill, then checks the request writers against exact text. A reader returns whether it
 * accepted the body and leaves its reason in the error string. In a ranking page, a wrong shape,
 * type or text length refuses the whole body, while an integer outside its range is moved to a
 * bound. HolderRecord is a second step after parsing: it turns an accepted record into a list of
 * strings and puts defaults where a text can't be used.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/BoardJson.h"
#include "server/protocol/ValueLimits.h"

namespace rt {
namespace {

TEST(BoardJson, AWellFormedPageIsReadWhole) {
    board::RankingInfo info;
    std::string error;
    ASSERT_TRUE(ParseRankingInfo(R"({"nameSet":true,"generalData":{"nameSet":true,"midPos":1},"playerData":[
        {"id":"a1","name":"Kira","beltLevel":16,"coinCombo":4,"score":900,"ranking":1},
        {"id":"b_2","name":"","beltLevel":3,"coinCombo":2,"score":50,"ranking":2}]})",
                                 info, error))
        << error;
    EXPECT_TRUE(info.nameSet);
    EXPECT_EQ(info.generalData.midPos, 1);
    ASSERT_EQ(info.playerData.size(), 2u);
    EXPECT_EQ(info.playerData[0].name, "Kira");
    EXPECT_EQ(info.playerData[0].beltLevel, 16);
    EXPECT_EQ(info.playerData[1].ranking, 2);
}

TEST(BoardJson, HostilePagesAreRefusedOrClamped) {
    std::string tooMany = R"({"playerData":[)";
    // The bound is inclusive, so the body carries kMaxPageSize + 1 rows, one more than a page may
    // hold.
    for (int i = 0; i <= board::api::kMaxPageSize; ++i)
        tooMany += std::string(i ? "," : "") + R"({"id":"x"})";
    tooMany += "]}";
    const struct {
        const char* what;
        std::string body;
        bool ok;
    } refusals[] = {
        {"not JSON", "{", false},
        {"a list", "[]", false},
        {"rows not a list", R"({"playerData":{}})", false},
        {"a row not an object", R"({"playerData":[3]})", false},
        {"no id", R"({"playerData":[{"name":"Kira"}]})", false},
        {"an id with a space", R"({"playerData":[{"id":"a b"}]})", false},
        {"an id too long", R"({"playerData":[{"id":")" + std::string(65, 'a') + R"("}]})", false},
        {"a text score", R"({"playerData":[{"id":"a","score":"9"}]})", false},
        {"a fractional score", R"({"playerData":[{"id":"a","score":1.5}]})", false},
        {"a name too long", R"({"playerData":[{"id":"a","name":")" + std::string(17, 'a') + R"("}]})", false},
        {"nameSet not a bool", R"({"nameSet":1})", false},
        {"too many rows", tooMany, false},
        {"an empty object", "{}", true}};
    for (const auto& c : refusals) {
        // The record and the error are new for each case, so a message left by an earlier refusal
        // can't satisfy the check below.
        board::RankingInfo info;
        std::string error;
        EXPECT_EQ(ParseRankingInfo(c.body, info, error), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }

    board::RankingInfo info;
    std::string error;
    // The coinCombo is the largest unsigned 64-bit value and the score is one above the largest
    // int32. A reader that narrowed them to 32 bits before clamping would see negative numbers and
    // give the lower bound instead of the upper.
    ASSERT_TRUE(ParseRankingInfo(R"({"generalData":{"midPos":99},"playerData":[
        {"id":"a","name":"<b>x</b>","beltLevel":-5,"coinCombo":18446744073709551615,"score":2147483648,"ranking":-3}]})",
                                 info, error))
        << error;
    const board::PlayerData& p = info.playerData[0];
    EXPECT_EQ(p.name, "") << "a name the rules refuse is not shown";
    // The lower bounds differ: a belt level of -5 rises to 0, but a ranking of -3 rises to 1,
    // because ranks count from one.
    EXPECT_EQ(p.beltLevel, 0);
    EXPECT_EQ(p.coinCombo, board::kMaxCoinCombo);
    EXPECT_EQ(p.score, board::kMaxScore);
    EXPECT_EQ(p.ranking, 1);
    EXPECT_EQ(info.generalData.midPos, 0) << "the centre lies inside the page";
}

TEST(BoardJson, TheHolderRecordKeepsOnlyWhatCanBeStored) {
    board::ZorvaneData z;
    std::string error;
    ASSERT_TRUE(ParseZorvaneData(
        R"({"serverVersion":"pineapple","result":true,"deviceId":"d1","name":"Kira","weapon":"sword1h7","hat":"hat3","beltLevel":30})",
        z, error));
    // The order of the list is fixed: device id, name, weapon, hat, then the belt level as decimal
    // text.
    EXPECT_EQ(board::HolderRecord(z), (std::vector<std::string>{"d1", "Kira", "sword1h7", "hat3", "30"}));

    ASSERT_TRUE(ParseZorvaneData(
        R"({"result":true,"deviceId":"d1","name":"two words","weapon":"../x y","hat":"","beltLevel":99999999})",
        z, error));
    // Each bad field is replaced alone, so the good device id survives. The belt level 99999999 is
    // held at 100000 rather than replaced by a default.
    EXPECT_EQ(board::HolderRecord(z),
              (std::vector<std::string>{"d1", "Nameless", "fist0", "hat0", "100000"}));

    // z still comes from the accepted body above. A result of false must give an empty list, not
    // the previous holder.
    ASSERT_TRUE(ParseZorvaneData(R"({"serverVersion":"pineapple","result":false})", z, error));
    EXPECT_TRUE(board::HolderRecord(z).empty());
    // A bad device id refuses the body, unlike a bad name or weapon, which has a default to fall
    // back on.
    EXPECT_FALSE(ParseZorvaneData(R"({"result":true,"deviceId":"a b"})", z, error));
    EXPECT_FALSE(ParseZorvaneData(R"({"result":"yes"})", z, error));
}

TEST(BoardJson, VersionsPostResultsAndRegistrations) {
    std::string version, error;
    EXPECT_TRUE(ParseServerVersion(R"({"serverVersion":"pineapple"})", version, error));
    EXPECT_EQ(version, "pineapple");
    EXPECT_FALSE(ParseServerVersion(R"({"serverVersion":""})", version, error));
    EXPECT_FALSE(
        ParseServerVersion(R"({"serverVersion":")" + std::string(40, 'p') + R"("})", version, error));

    board::PostResults results;
    ASSERT_TRUE(ParsePostResults(R"({"data":[{"beltLevel":3,"coinCombo":-1,"score":5}]})", results, error));
    // Only the negative combo changes, from -1 to 0; 3 and 5 pass through.
    EXPECT_EQ(results.data[0], (board::PostData{3, 0, 5}));
    EXPECT_FALSE(ParsePostResults(R"({"data":[1,2]})", results, error));

    board::Registration r;
    EXPECT_TRUE(ParseRegistration(R"({"deviceId":"d1","token":"0123456789abcdef0123"})", r, error));
    EXPECT_FALSE(ParseRegistration(R"({"deviceId":"d1","token":"short"})", r, error));
    // In a raw string the \r\n stays a pair of JSON escapes, so the line break exists only after
    // decoding. The token rule has to be applied to the decoded value.
    EXPECT_FALSE(ParseRegistration(R"({"deviceId":"d1","token":"0123456789abcdef\r\nX-Evil: 1"})", r, error))
        << "a token goes into a header line";
}

TEST(BoardJson, BodiesTheGameSends) {
    EXPECT_EQ(PostDataJson({16, 4, 900}), R"({"beltLevel":16,"coinCombo":4,"score":900})");
    EXPECT_EQ(NameJson("Kira"), R"({"name":"Kira"})");
    // The weapon is passed first but the hat is written first, and the comparison is on exact
    // text, so member order matters here.
    EXPECT_EQ(TitleJson({"sword1h7", "hat3"}), R"({"hat":"hat3","weapon":"sword1h7"})");
}

}  // namespace
}  // namespace rt
