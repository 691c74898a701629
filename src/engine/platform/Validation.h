#pragma once

#include <string_view>

namespace engine::platform {

// A dotted package name: at least two segments of [A-Za-z][A-Za-z0-9_]*.
bool IsValidBundleId(std::string_view bundleId);
// An http or https address with a host and no spaces or control characters.
bool IsValidHttpUrl(std::string_view url);
// What the system may be asked to open: an http, https or market link.
bool IsValidOpenUrl(std::string_view url);

}  // namespace engine::platform
