#pragma once

#include <string>
#include <string_view>

namespace engine::platform {

// A dotted package name: at least two segments of [A-Za-z][A-Za-z0-9_]*.
bool IsValidBundleId(std::string_view bundleId);
// An http or https address with a host and no spaces or control characters.
bool IsValidHttpUrl(std::string_view url);
// What the system may be asked to open: an http, https or market link.
bool IsValidOpenUrl(std::string_view url);

// Where store links lead without a store app (the desktop, a browser): the store's web page.
constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";
// A market link as the store's web page; other links stay as they are.
std::string BrowserLink(const std::string& url);

}  // namespace engine::platform
