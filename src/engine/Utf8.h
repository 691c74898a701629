#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine::utf8 {

struct CodePoint {
    char32_t value;
    // Bytes it takes in the text.
    size_t length;
};

// The code point at the front of `text`; nothing for text that is not UTF-8 there (a stray or
// missing continuation byte, an overlong form, a surrogate, a value past U+10FFFF).
std::optional<CodePoint> Front(std::string_view text);

// A character that shows as itself: not a control character, nor an invisible mark that
// changes the direction or joining of the text around it.
bool Printable(char32_t value);

// The number of characters of `text` when it is UTF-8 made of printable characters only.
std::optional<size_t> PrintableLength(std::string_view text);

// The bytes of the last character of UTF-8 text (0 for empty text).
size_t LastLength(std::string_view text);

}  // namespace engine::utf8
