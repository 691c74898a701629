/*
 * Runs tables of bundle ids and links through the platform's input checks, one test per row, with
 * the expected answer stored beside the input. Links go through two checks at once, because what
 * may be opened and what may be fetched differ. GoogleTest finds the PrintTo overloads through the
 * row types' namespace and uses them to show a row in its reports.
 */
#include "engine/platform/Validation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::platform::IsValidBundleId;
using engine::platform::IsValidHttpUrl;
using engine::platform::IsValidOpenUrl;

// Test names show the input with control characters as '?'.
std::string Printable(std::string text) {
    // The cast matters where char is signed: the bytes of a letter such as the "ä" in one row
    // would be negative and count as control characters.
    for (char& c : text) {
        c = static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
    // Keeps the rows with 300 and 3000 repeated letters short in the report.
    return text.substr(0, 60);
}

struct BundleCase {
    std::string id;
    bool valid;
};

void PrintTo(const BundleCase& c, std::ostream* os) {
    *os << '"' << Printable(c.id) << '"';
}

class BundleIdTest : public ::testing::TestWithParam<BundleCase> {};

TEST_P(BundleIdTest, OnlyDottedPackageNamesPass) {
    EXPECT_EQ(IsValidBundleId(GetParam().id), GetParam().valid) << GetParam().id;
}

// The refused rows cover a missing dot, empty parts, parts that begin with a digit or underscore,
// characters outside ASCII letters, digits and underscores, and length: the last id has 4 + 300 =
// 304 characters. The row ending in a newline catches a check that stops looking at the line's
// end.
INSTANTIATE_TEST_SUITE_P(
    Ids, BundleIdTest,
    ::testing::Values(BundleCase{"com.orvo.tumbleroost", true}, BundleCase{"a.b", true},
                      BundleCase{"Com.Maker_2.Game9", true}, BundleCase{"org.x_y.z", true},
                      BundleCase{"tumbleroost", false}, BundleCase{"", false},
                      BundleCase{"com..game", false}, BundleCase{".com.game", false},
                      BundleCase{"com.game.", false}, BundleCase{"com.9game", false},
                      BundleCase{"com._game", false}, BundleCase{"com.ga-me", false},
                      BundleCase{"com.game;rm -rf ~", false}, BundleCase{"com.game\n", false},
                      BundleCase{"../../etc.passwd", false}, BundleCase{"com.gäme", false},
                      BundleCase{"com." + std::string(300, 'a'), false}));

struct UrlCase {
    std::string url;
    bool openable;
    // The narrower of the two answers: a market link can be opened but not fetched, and no row is
    // fetchable without being openable.
    bool fetchable;
};

void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << '"' << Printable(c.url) << '"';
}

class UrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlTest, OnlyWebAndStoreLinksPass) {
    EXPECT_EQ(IsValidOpenUrl(GetParam().url), GetParam().openable) << GetParam().url;
    EXPECT_EQ(IsValidHttpUrl(GetParam().url), GetParam().fetchable) << GetParam().url;
}

// The upper-case row requires the scheme to be matched without regard to case. The row with a
// leading dash requires the scheme to stand at the very start, and the last one, 20 + 3000
// characters long, is refused for its length.
INSTANTIATE_TEST_SUITE_P(
    Urls, UrlTest,
    ::testing::Values(
        UrlCase{"https://example.com/page?id=1", true, true},
        UrlCase{"http://example.com", true, true}, UrlCase{"HTTPS://Example.com/", true, true},
        UrlCase{"market://details?id=com.orvo.other", true, false},
        UrlCase{"file:///etc/passwd", false, false}, UrlCase{"javascript:alert(1)", false, false},
        UrlCase{"ftp://example.com/x", false, false}, UrlCase{"example.com", false, false},
        UrlCase{"", false, false}, UrlCase{"https://", false, false},
        UrlCase{"https:///path", false, false}, UrlCase{"https://exa mple.com", false, false},
        UrlCase{"https://example.com/\n--help", false, false},
        UrlCase{"-https://example.com", false, false},
        UrlCase{"https://example.com/" + std::string(3000, 'a'), false, false}));

}  // namespace
