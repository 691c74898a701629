#pragma once

#include <string_view>

// The plain name of a class as written in its declaration ("ZAudioMgr"), without namespace
// qualifiers, read from the compiler's signature of this function.
template <class T>
constexpr std::string_view TypeName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    // GCC: "... TypeName() [with T = ZAudioMgr; ...]", Clang: "... TypeName() [T = ZAudioMgr]"
    constexpr std::string_view marker = "T = ";
    constexpr size_t start = signature.find(marker) + marker.size();
    constexpr size_t end = signature.find_first_of(";]", start);
    constexpr std::string_view qualified = signature.substr(start, end - start);
    // Only qualifiers before template arguments belong to the class itself.
    constexpr std::string_view head = qualified.substr(0, qualified.find('<'));
    constexpr size_t scope = head.rfind("::");
    return scope == std::string_view::npos ? qualified : qualified.substr(scope + 2);
}
