/*
 * Feeds JSON game lists to HouseAdCatalog and compares the entries that survive and the messages
 * logged about the others. One test loads the list a Host's resources provide; the rest hand text
 * straight to Parse or ParseTag. The log capture is a single shared object, so a test that looks
 * for a message calls CaptureLog before parsing, or a line left by an earlier test could satisfy
 * it.
 */
#include "platformservices/HouseAdCatalog.h"

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/platform/Validation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using platformservices::HouseAdCatalog;

constexpr const char* kOwnId = "com.orvo.tumbleroost";

// Warnings and errors land in the capture, emptied first.
void CaptureLog() {
    engine::InitLogging();
    engine::LogCapture::Instance().Clear();
}

// Keeps the catalog's order, so comparing the result also checks that entries stay in the order of
// the list.
std::vector<std::string> BundleIds(const HouseAdCatalog& catalog) {
    std::vector<std::string> ids;
    for (const auto& game : catalog.games()) {
        ids.push_back(game.bundleId);
    }
    return ids;
}

TEST(HouseAdCatalogTest, ShippedListHoldsTheOtherAvailableGames) {
    engine::Host host;
    const HouseAdCatalog catalog =
        HouseAdCatalog::Load(host.resources(), HouseAdCatalog::kResourcePath, kOwnId);
    // An assertion rather than an expectation: with an empty catalog the loop below would check
    // nothing and pass.
    ASSERT_GE(catalog.size(), 10u);
    for (const auto& game : catalog.games()) {
        EXPECT_NE(game.bundleId, kOwnId);
        EXPECT_TRUE(engine::platform::IsValidBundleId(game.bundleId)) << game.bundleId;
        EXPECT_NE(game.tag, HouseAdCatalog::kTagNotAvailable) << game.bundleId;
        EXPECT_FALSE(game.description.empty()) << game.bundleId;
    }
}

TEST(HouseAdCatalogTest, KeepsGoodEntriesAndSkipsFaultyOnes) {
    CaptureLog();
    // Entries are numbered from zero and skipped ones count too, which makes the bare string entry
    // 10. The unknown "extra" key of the first good entry must not cost it its place.
    const HouseAdCatalog catalog = HouseAdCatalog::Parse(R"({"GameList": [
        {"bundleId": "com.orvo.tumbleroost", "gameName": "Tumbleroost", "tag": 1},
        {"bundleId": "com.orvo.first", "gameName": "First", "tag": 0, "title": "The First",
         "description": "one", "extra": [1, 2]},
        {"bundleId": "skyhopper", "gameName": "NoDots", "tag": 1},
        {"bundleId": "com.orvo.bad id", "gameName": "Space", "tag": 1},
        {"bundleId": "com.9orvo.digit", "gameName": "Digit", "tag": 1},
        {"gameName": "NoId", "tag": 1},
        {"bundleId": "com.orvo.noname", "tag": 1},
        {"bundleId": "com.orvo.wordtag", "gameName": "WordTag", "tag": "two"},
        {"bundleId": "com.orvo.halftag", "gameName": "HalfTag", "tag": 1.5},
        {"bundleId": "com.orvo.gone", "gameName": "Gone", "tag": 3},
        "not an entry",
        {"bundleId": "com.orvo.second", "gameName": "Second", "tag": "2"}
    ]})",
                                                         kOwnId);
    EXPECT_EQ(BundleIds(catalog), (std::vector<std::string>{"com.orvo.first", "com.orvo.second"}));
    EXPECT_EQ(catalog.games()[0].title, "The First");
    // The second good entry has no title, so its game name stands in. Its tag is the text "2",
    // which is read as the number 2.
    EXPECT_EQ(catalog.games()[1].title, "Second");
    EXPECT_EQ(catalog.games()[1].tag, 2);
    const auto& log = engine::LogCapture::Instance();
    EXPECT_TRUE(log.Contains("invalid bundle id 'skyhopper'"));
    EXPECT_TRUE(log.Contains("invalid bundle id 'com.orvo.bad id'"));
    EXPECT_TRUE(log.Contains("(com.orvo.noname) has no game name"));
    EXPECT_TRUE(log.Contains("(com.orvo.wordtag) has no integer tag"));
    EXPECT_TRUE(log.Contains("entry 10 is not an object"));
    // An entry with tag 3 is left out silently: it is well formed, so it deserves no warning.
    EXPECT_FALSE(log.Contains("com.orvo.gone"));
}

class HouseAdCatalogMalformedTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HouseAdCatalogMalformedTest, GivesAnEmptyCatalogWithAnError) {
    CaptureLog();
    EXPECT_TRUE(HouseAdCatalog::Parse(GetParam(), kOwnId).empty());
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("nothing to advertise"));
}

// In order: no text, text cut off, a root that is not an object, a GameList that is not an array,
// and no GameList at all.
INSTANTIATE_TEST_SUITE_P(Texts, HouseAdCatalogMalformedTest,
                         ::testing::Values("", "{\"GameList\": [", "[]", "{\"GameList\": 5}",
                                           "{\"Games\": []}"));

// A list within the size limit can nest values about half a million deep; reading it must
// neither run out of stack nor miss an overlong text at the bottom.
TEST(HouseAdCatalogTest, DeeplyNestedListIsReadWithinItsLimits) {
    // The opening and closing brackets together take the size limit less 200 bytes, which leaves
    // room for the 86 bytes of the game entry and the keys around it.
    const size_t depth = (HouseAdCatalog::kMaxFileBytes - 200) / 2;
    const std::string game = R"({"bundleId": "com.orvo.deep", "gameName": "Deep", "tag": 1})";
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    // Dropping 600 brackets on each side frees 1200 bytes for the overlong text and its two
    // quotes: 1025 + 2 = 1027 with a text limit of 1024. The list therefore still fits the file
    // limit and is refused for the text alone.
    const std::string overlong = std::string(depth - 600, '[') + '"' +
                                 std::string(HouseAdCatalog::kMaxTextBytes + 1, 'x') + '"' +
                                 std::string(depth - 600, ']');
    for (const auto& [extra, readable] :
         std::vector<std::pair<std::string, bool>>{{nested, true}, {overlong, false}}) {
        const std::string list = R"({"GameList": [)" + game + R"(], "extra": )" + extra + "}";
        ASSERT_LE(list.size(), HouseAdCatalog::kMaxFileBytes);
        CaptureLog();
        const HouseAdCatalog catalog = HouseAdCatalog::Parse(list, kOwnId);
        // The good game comes before "extra", yet it is dropped when the text at the bottom is too
        // long: an unreadable list gives no games, not the part read so far.
        EXPECT_EQ(catalog.readable(), readable);
        EXPECT_EQ(BundleIds(catalog), readable ? std::vector<std::string>{"com.orvo.deep"}
                                               : std::vector<std::string>{});
        EXPECT_EQ(engine::LogCapture::Instance().Contains("a text longer than 1024 bytes"),
                  !readable);
    }
}

TEST(HouseAdCatalogTest, TagTextMustBeAWholeInteger) {
    EXPECT_EQ(HouseAdCatalog::ParseTag("12"), 12);
    EXPECT_EQ(HouseAdCatalog::ParseTag("-1"), -1);
    // The whole text has to be the number, so spaces on either side and a fraction are refused, as
    // is a value too large for a 32-bit int.
    for (const char* text : {"", "1 ", " 1", "1.0", "x", "99999999999"}) {
        EXPECT_FALSE(HouseAdCatalog::ParseTag(text)) << '"' << text << '"';
    }
}

}  // namespace
