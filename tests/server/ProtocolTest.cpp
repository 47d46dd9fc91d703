/*
 * Checks the protocol's pure rules without a server or store: which names pass, how a holder
 * becomes a list of words, and which category values are possible.
 */
#include <gtest/gtest.h>

#include "server/protocol/BoardRecords.h"
#include "server/protocol/NameRules.h"
#include "server/protocol/ValueLimits.h"

namespace board {
namespace {

TEST(NameRules, FollowTheScreensMessages) {
    struct Case {
        std::string name;
        NameVerdict verdict;
    };
    // Length is judged before letters: "ab1" breaks both rules and is reported as too short, while
    // "abcd1" is long enough and fails on its digit. Sixteen letters is the longest name accepted.
    for (const Case& c :
         {Case{"abc", NameVerdict::TooShort}, Case{"", NameVerdict::TooShort},
          Case{"ab1", NameVerdict::TooShort}, Case{"abcd1", NameVerdict::NotLatin},
          Case{"AbCd", NameVerdict::Ok}, Case{"Zoë Kai", NameVerdict::NotLatin},
          Case{std::string(16, 'q'), NameVerdict::Ok}, Case{std::string(17, 'q'), NameVerdict::TooLong}})
        EXPECT_EQ(CheckName(c.name), c.verdict) << c.name;
    EXPECT_EQ(NameVerdictText(NameVerdict::TooShort), "Your name needs to be at least 4 characters long");
    EXPECT_EQ(NameVerdictText(NameVerdict::NotLatin), "Only english characters are allowed");
}

TEST(HolderRecord, HasFiveEntriesOrNoneWhenNobodyHoldsTheTitle) {
    ZorvaneData z{"pineapple", true, "dev42", "Kira", "sword1h7", "hat3", 21};
    EXPECT_EQ(HolderRecord(z), (std::vector<std::string>{"dev42", "Kira", "sword1h7", "hat3", "21"}));
    // An unnamed holder still gives five white-space separated entries.
    z.name.clear();
    EXPECT_EQ(HolderRecord(z).size(), 5u);
    // An empty name would vanish between white space and shift the later entries, so a placeholder
    // fills its position.
    EXPECT_EQ(HolderRecord(z)[1], "Nameless");
    z.result = false;
    EXPECT_TRUE(HolderRecord(z).empty());
}

TEST(Categories, KeysRoundTripAndBoundsRefuseForgedValues) {
    for (Category c : kCategories) EXPECT_EQ(CategoryFromKey(CategoryKey(c)), c);
    EXPECT_FALSE(CategoryFromKey("belt"));
    EXPECT_FALSE(IsReachable(Category::Score, -1));
    // The largest 32-bit integer is refused, while the belt limit itself is still reachable.
    EXPECT_FALSE(IsReachable(Category::Score, 2147483647));
    EXPECT_TRUE(IsReachable(Category::BeltLevel, kMaxBeltLevel));
}

}  // namespace
}  // namespace board
