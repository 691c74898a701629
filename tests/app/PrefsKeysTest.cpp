/*
 * Checks how typed keys are read from the preference store and how bad values are repaired. Most
 * tests write a raw value, read it through the key's rule, then look at the store again, because a
 * read can replace what it finds. The log is cleared just before the reads whose warnings are
 * counted. One test works on a real database file, since a value beyond the int range cannot be
 * written through the int setter.
 */
#include "app/PrefsKeys.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SqliteDatabase.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>

namespace {

// One row of the table: the raw value as int or text, the value a read must give, and whether it
// must warn.
struct StoredCase {
    const char* what;
    std::variant<int, std::string> stored;
    int read;
    bool warns;
};

}  // namespace

// A stored value is read through its key's rule: in range it stays as it is; out of range or
// of the wrong kind it logs one warning and the default replaces it in the store.
TEST(PrefsKeysTest, StoredValueReadThroughItsRule) {
    engine::InitLogging();
    // Allows 1 to 8, with 1 as the default; the cases test both ends and the first value past
    // each.
    const prefskeys::IntRule rule{1, 1, 8};
    const StoredCase cases[] = {
        {"lowest", 1, 1, false},
        {"highest", 8, 8, false},
        {"below", 0, 1, true},
        {"negative", -7, 1, true},
        {"past the end", 9, 1, true},
        {"int minimum", INT_MIN, 1, true},
        {"int maximum", INT_MAX, 1, true},
        {"text", std::string("8"), 1, true},
        {"empty text", std::string(), 1, true},
    };
    for (const StoredCase& c : cases) {
        // A new store for each case, so a value repaired in one row cannot reach the next.
        auto prefs = engine::Prefs::Open({});
        std::visit(
            [&](const auto& value) {
                // Picks the setter by the held type, so the text "8" is really stored as text. It
                // must be refused for its kind, although the number it spells is in range.
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int>) {
                    prefs->SetInt("key", value);
                } else {
                    prefs->SetString("key", value);
                }
            },
            c.stored);
        engine::LogCapture::Instance().Clear();
        EXPECT_EQ(prefskeys::ReadInt(*prefs, "key", rule), c.read) << c.what;
        // The second read finds the repaired value, so the warning count below stays at one.
        EXPECT_EQ(prefskeys::ReadInt(*prefs, "key", rule), c.read) << c.what;
        const auto lines = engine::LogCapture::Instance().Peek();
        EXPECT_EQ(lines.size(), c.warns ? 1u : 0u) << c.what;
        // The fallback of -100 lies outside the rule, so a key missing from the store would show
        // up as a mismatch.
        EXPECT_EQ(prefs->GetInt("key", -100), c.read)
            << c.what << ": the store holds the value read";
    }
}

// An integer no key can hold (the file was edited) reads as missing, with one warning, so
// the key's own default applies.
TEST(PrefsKeysTest, AStoredIntegerBeyondTheIntRangeReadsAsItsKeysDefault) {
    engine::InitLogging();
    support::TestFolder folder("tumbleroost-prefskeys");
    const auto file = folder.path() / "prefs.db";
    // Leaves a file that already holds the prefs table, which the raw insert below needs.
    engine::Prefs::Open(file)->Save();
    const engine::SqliteDatabase::Messages messages{"Test", "", ""};
    ASSERT_TRUE(engine::SqliteDatabase::Open(file, messages, {}, [](engine::SqliteDatabase& raw) {
        // The first two numbers are one past either end of the int range, and the third is the
        // 64-bit maximum. The last is the largest int and must survive.
        return raw.Execute(
            "INSERT INTO prefs (key, value) VALUES ('Hit', 2147483648), ('Level', -2147483649), "
            "('currentBird', 9223372036854775807), ('attempts', 2147483647)");
    }));
    engine::LogCapture::Instance().Clear();
    auto prefs = engine::Prefs::Open(file);
    for (const prefskeys::IntKey& key :
         {prefskeys::kHit, prefskeys::kLevel, prefskeys::kCurrentBird}) {
        SCOPED_TRACE(key.name);
        EXPECT_FALSE(prefs->HasKey(key.name));
        EXPECT_EQ(prefskeys::ReadInt(*prefs, key), key.rule.fallback);
        EXPECT_TRUE(
            engine::LogCapture::Instance().Contains("Prefs: \"" + std::string(key.name) + "\" = "));
    }
    EXPECT_EQ(prefs->GetInt("attempts"), INT_MAX) << "the int maximum itself is a value";
    // One warning for each refused row; reading those keys afterwards adds none.
    EXPECT_EQ(engine::LogCapture::Instance().Peek().size(), 3u);
}

TEST(PrefsKeysTest, MissingKeyReadsItsDefaultAndIsCreatedOnlyWhenAsked) {
    auto prefs = engine::Prefs::Open({});
    EXPECT_EQ(prefskeys::ReadInt(*prefs, prefskeys::kCurrentAgentUnlocked), 1);
    // Reading a missing key returns the default without writing it.
    EXPECT_FALSE(prefs->HasKey("currentAgentUnlocked"));
    prefskeys::CreateIfMissing(*prefs, prefskeys::kCurrentAgentUnlocked);
    EXPECT_EQ(prefs->GetInt("currentAgentUnlocked"), 1);
    prefs->SetInt("currentAgentUnlocked", 5);
    // The key exists now, so this call must leave the 5 alone instead of putting the default 1
    // back.
    prefskeys::CreateIfMissing(*prefs, prefskeys::kCurrentAgentUnlocked);
    EXPECT_EQ(prefs->GetInt("currentAgentUnlocked"), 5);
}

TEST(PrefsKeysTest, IndexRuleStopsBeforeTheListEnd) {
    // Below takes the list's length, so 8 entries give the indexes 0 to 7.
    const prefskeys::IntRule rule = prefskeys::kCurrentAgentSelected.rule.Below(8);
    EXPECT_EQ(rule.min, 0);
    EXPECT_EQ(rule.max, 7);
    // An indexed key appends the index to its name, and its default depends on the index: 1 for
    // entry 0, but 0 for entry 3.
    EXPECT_EQ(prefskeys::kBirdBought.Name(3), "birdbought3");
    EXPECT_EQ(prefskeys::kBirdBought.Rule(0).fallback, 1);
    EXPECT_EQ(prefskeys::kBirdBought.Rule(3).fallback, 0);
}

TEST(PrefsKeysTest, TextKeyHoldingANumberReadsTheFallback) {
    auto prefs = engine::Prefs::Open({});
    prefs->SetInt("rewardDaily", 12);
    // The number is of the wrong kind for a text key, so the passed fallback is returned and also
    // replaces the 12 in the store. Once text is stored, it wins over the fallback.
    EXPECT_EQ(prefskeys::ReadString(*prefs, prefskeys::kRewardDaily, "now"), "now");
    EXPECT_EQ(prefs->GetString("rewardDaily"), "now");
    prefs->SetString("rewardDaily", "then");
    EXPECT_EQ(prefskeys::ReadString(*prefs, prefskeys::kRewardDaily, "now"), "then");
}

// Adding past either limit stays at the limit instead of overflowing. The sums -1 + 1 and INT_MAX
// - 1 + 1 fit, so they come out exact.
TEST(PrefsKeysTest, CountersHoldAtTheIntLimits) {
    EXPECT_EQ(prefskeys::SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(prefskeys::SaturatingAdd(INT_MAX, 10), INT_MAX);
    EXPECT_EQ(prefskeys::SaturatingAdd(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(prefskeys::SaturatingAdd(-1, 1), 0);
    EXPECT_EQ(prefskeys::SaturatingAdd(INT_MAX - 1, 1), INT_MAX);
}
