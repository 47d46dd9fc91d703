/*
 * Runs the stored-array getters and the item catalogue loader on thousands of generated inputs and
 * checks properties that must hold for each of them, not exact results. The getters must return a
 * number of elements that follows from the separators in the text. The loader must give either a
 * catalogue with a first weapon and a hat, or an error text. Some of the catalogues that parse are
 * also loaded into a real ItemManager, which must then work. The helpers' failures don't stop a
 * loop by themselves, so each loop asks HasFailure and ends with the input that caused it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "economy/ItemCatalog.h"
#include "economy/PlayerPrefsX.h"
#include "engine/res/Resources.h"
#include "engine/store/MemoryStore.h"
#include "engine/util/Log.h"
#include "tests/economy/ItemWorld.h"

namespace rt {

namespace {

// Damaged input is logged by design; the fuzz loops keep the log to errors.
class QuietLog {
public:
    QuietLog() : saved_(MinLogLevel()) { SetMinLogLevel(LogLevel::Error); }
    // Runs on every way out of a test, also when ASSERT or FAIL returns early, so later tests get
    // their log level back.
    ~QuietLog() { SetMinLogLevel(saved_); }

private:
    LogLevel saved_;
};

std::string RandomStoredText(std::mt19937& rng) {
    // Pieces that matter to the getters: separators, signs, numbers at and just past the int32
    // limits, a float that overflows, and white space of several bytes, both whole and cut short.
    // Plain random bytes would seldom form these.
    static const char* const kPieces[] = {"0",   "7",   "-",    "+",     "|",   ".",        "e",        " ",
                                          "\t",  "\n",  "True", "False", "nan", "inf",      "\xe3\x80\x80",
                                          "\xc2\xa0", "\xff", "\xe3", "2147483648", "-2147483648", "1e39", "x"};
    std::string text;
    const int n = std::uniform_int_distribution<int>(0, 24)(rng);
    for (int i = 0; i < n; ++i) {
        if (rng() % 8 == 0)
            text += static_cast<char>(rng() % 256);
        else
            text += kPieces[rng() % std::size(kPieces)];
    }
    return text;
}

size_t Count(const std::string& text, char c) { return static_cast<size_t>(std::count(text.begin(), text.end(), c)); }

// A JSON value of any kind, with the catalogue's member names mixed in.
std::string RandomJson(std::mt19937& rng, int depth) {
    static const char* const kNames[] = {"weaponCategories", "hats", "id", "weapons", "hitVectors", "x", "y",
                                         "reach", "twoHanded", "dualWield", "EnglishName", "unlockLevel", "other"};
    // Cases 4 and 5 are the array and the object, and past depth 3 they can't be drawn. Containers
    // therefore appear at depths 0 to 3 and depth 4 holds plain values only, which ends the
    // recursion.
    switch (depth > 3 ? rng() % 4 : rng() % 6) {
        // The 32-bit draw is shifted into the signed int32 range. One time in three, ten zeros are
        // added, so 2147483647 becomes 21474836470000000000, which no longer fits an int64.
        case 0: return std::to_string(static_cast<int64_t>(rng()) - (1ll << 31)) + (rng() % 3 ? "" : "0000000000");
        case 1: return rng() % 2 ? "true" : "null";
        case 2: return "\"" + std::string(rng() % 2 ? "Fist" : "hat0") + "\"";
        // Exponents reach 79; from 39 on the value is too large for a float.
        case 3: return "1.5e" + std::to_string(rng() % 80);
        case 4: {
            std::string a = "[";
            for (int i = 0, n = static_cast<int>(rng() % 4); i < n; ++i) a += (i ? "," : "") + RandomJson(rng, depth + 1);
            return a + "]";
        }
        default: {
            std::string o = "{";
            for (int i = 0, n = static_cast<int>(rng() % 5); i < n; ++i)
                o += std::string(i ? "," : "") + "\"" + kNames[rng() % std::size(kNames)] + "\":" + RandomJson(rng, depth + 1);
            return o + "}";
        }
    }
}

std::string Mutate(std::string text, std::mt19937& rng) {
    static const char* const kTokens[] = {"{", "}", "[", "]", ",", ":", "\"", "null", "-1", "1e999", "\\u0000", "\xc3"};
    // One to four edits. A cut can leave the text empty, and the loop must then stop, since a
    // remainder by a size of zero is undefined.
    for (int edits = 1 + static_cast<int>(rng() % 4); edits > 0 && !text.empty(); --edits) {
        const size_t at = rng() % text.size();
        switch (rng() % 4) {
            case 0: text[at] = static_cast<char>(rng() % 256); break;
            case 1: text.erase(at, 1 + rng() % 16); break;
            case 2: text.insert(at, kTokens[rng() % std::size(kTokens)]); break;
            default: text.resize(at); break;
        }
    }
    return text;
}

void ExpectUsable(const ParsedCatalog& parsed) {
    if (!parsed.catalog) {
        EXPECT_FALSE(parsed.error.empty());
        return;
    }
    // This has to be an ASSERT: front() on an empty list in the next check would be undefined.
    ASSERT_FALSE(parsed.catalog->weaponCategories.empty());
    EXPECT_FALSE(parsed.catalog->weaponCategories.front().weapons.empty());
    EXPECT_FALSE(parsed.catalog->hats.empty());
}

// The manager on a catalogue that parsed: worn items, names and knock-back are always there.
void ExpectWearable(const std::string& text) {
    ItemWorld w({}, text);
    ItemManager& items = w.Items();
    ASSERT_NE(items.currentWeapon, nullptr);
    ASSERT_NE(items.currentHat, nullptr);
    EXPECT_FALSE(items.GetIdleString().empty());
    // The combos -1 and 4 lie just outside a list of four knock-back entries. The calls only have
    // to return.
    for (int combo = -1; combo <= 4; ++combo) items.GetImpactVector(combo);
    items.EquipCurrentWeapon(true);
    items.DropItems({1, 1});
    items.RecoverItems();
    items.UpdateBelt();
}

}  // namespace

TEST(EconomyFuzz, ArrayGettersReadAnyStoredTextWithoutFailing) {
    QuietLog quiet;
    // A fixed seed repeats the same sequence of draws on each run, so a failing text can be
    // produced again.
    std::mt19937 rng(20240601);
    MemoryStore store;
    const std::array<std::string, 5> none{"", "", "", "", ""};
    const std::array<std::string, 2> some{"|", "\xe3\x80\x80"};
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomStoredText(rng);
        store.SetString("k", text);
        // n separators give n + 1 elements whatever lies between them, so damaged pieces are kept
        // as elements and not dropped. Empty text gives one element, and the 13 defaults are not
        // used once the key exists.
        EXPECT_EQ(PlayerPrefsX::GetIntArray(store, "k", 13).size(), Count(text, '|') + 1);
        EXPECT_EQ(PlayerPrefsX::GetFloatArray(store, "k").size(), Count(text, '|') + 1);
        EXPECT_EQ(PlayerPrefsX::GetBoolArray(store, "k").size(), Count(text, '|') + 1);
        EXPECT_EQ(PlayerPrefsX::GetStringArray(store, "k").size(), Count(text, '\n') + 1);
        // A separator takes at least one byte, so a text of n bytes can't have more than n + 1
        // pieces.
        EXPECT_LE(PlayerPrefsX::GetStringArray(store, "k", none).size(), text.size() + 1);
        EXPECT_LE(PlayerPrefsX::GetStringArray(store, "k", some).size(), text.size() + 1);
        PlayerPrefsX::GetVector3(store, "k");
        if (HasFailure()) FAIL() << "stored text: " << text;
    }
}

TEST(EconomyFuzz, TheCatalogueLoaderGivesACatalogueOrAClearError) {
    QuietLog quiet;
    std::mt19937 rng(7);
    const std::optional<std::string> shipped = Resources().LoadText("ItemConfig");
    ASSERT_TRUE(shipped);
    ASSERT_TRUE(ParseItemCatalog(*shipped).catalog);
    int wearableRuns = 0;
    for (int i = 0; i < 3000; ++i) {
        // Odd rounds damage the shipped catalogue, which stays close to valid; even rounds build
        // JSON from nothing.
        const std::string text = i % 2 ? Mutate(*shipped, rng) : RandomJson(rng, 0);
        const ParsedCatalog parsed = ParseItemCatalog(text);
        ExpectUsable(parsed);
        // Each of these runs builds a world and writes the text to a folder of its own, so their
        // number is capped at 60.
        if (parsed.catalog && wearableRuns < 60) {
            ++wearableRuns;
            ExpectWearable(text);
        }
        if (HasFailure()) FAIL() << "catalogue text: " << text;
    }
    // Without this the test would also pass if almost no generated catalogue parsed and the
    // manager was hardly tried.
    EXPECT_GT(wearableRuns, 10);
}

}  // namespace rt
