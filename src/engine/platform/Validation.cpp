/*
 * Decides which strings count as web links, openable links or package names, by character checks
 * alone. A URL passes when its length, scheme, characters and the first character after the scheme
 * all hold; the public URL checks differ just in the schemes they try. Package names are walked
 * segment by segment, and market links can be turned into web links.
 */
#include "engine/platform/Validation.h"

#include <algorithm>
#include <cctype>

namespace engine::platform {

namespace {

constexpr size_t kMaxUrlLength = 2048;
constexpr size_t kMaxBundleIdLength = 255;

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsSegmentChar(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

bool HasSchemeIgnoringCase(std::string_view url, std::string_view scheme) {
    // std::equal below reads scheme.size() characters of `url`, so a shorter one must be refused
    // first.
    if (url.size() < scheme.size()) {
        return false;
    }
    return std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
        // std::tolower is undefined for negative values, which a signed char gives for bytes above
        // 0x7f.
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

// Printable ASCII without spaces: anything else must arrive percent-encoded.
bool HasOnlyUrlChars(std::string_view url) {
    return std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f;
    });
}

// The rest after "scheme://" must start with a host name.
bool HasHostAfter(std::string_view url, size_t schemeLength) {
    if (url.size() <= schemeLength) {
        return false;
    }
    const char first = url[schemeLength];
    return first != '/' && first != '?' && first != '#' && first != ':' && first != '@';
}

bool IsWellFormed(std::string_view url, std::string_view scheme) {
    return url.size() <= kMaxUrlLength && HasSchemeIgnoringCase(url, scheme) &&
           HasOnlyUrlChars(url) && HasHostAfter(url, scheme.size());
}

}  // namespace

bool IsValidBundleId(std::string_view bundleId) {
    if (bundleId.empty() || bundleId.size() > kMaxBundleIdLength) {
        return false;
    }
    int segments = 0;
    size_t start = 0;
    // With `<=` a trailing dot is noticed: "com.foo." (size 8) reaches start 8, finds an empty
    // segment and is refused.
    while (start <= bundleId.size()) {
        const size_t dot = std::min(bundleId.find('.', start), bundleId.size());
        const std::string_view segment = bundleId.substr(start, dot - start);
        if (segment.empty() || !IsAsciiLetter(segment.front()) ||
            !std::all_of(segment.begin(), segment.end(), IsSegmentChar)) {
            return false;
        }
        ++segments;
        start = dot + 1;
    }
    // "com" alone has one segment and fails.
    return segments >= 2;
}

bool IsValidHttpUrl(std::string_view url) {
    return IsWellFormed(url, "http://") || IsWellFormed(url, "https://");
}

bool IsValidOpenUrl(std::string_view url) {
    return IsValidHttpUrl(url) || IsWellFormed(url, "market://");
}

std::string BrowserLink(const std::string& url) {
    constexpr std::string_view kMarketDetails = "market://details?id=";
    if (url.starts_with(kMarketDetails)) {
        return std::string(kStoreWebPage) + url.substr(kMarketDetails.size());
    }
    return url;
}

}  // namespace engine::platform
