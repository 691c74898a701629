/*
 * Decodes and measures UTF-8 text held in string views, without allocating or keeping state. Front
 * does the strict decoding, and PrintableLength repeats it from the front, passing each value to
 * Printable. LastLength instead walks back from the end and looks only at byte patterns, so it
 * expects text that is already valid.
 */
#include "engine/Utf8.h"

namespace engine::utf8 {

namespace {

bool Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::optional<CodePoint> Front(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    struct Form {
        unsigned char mask;
        unsigned char bits;
        size_t length;
        char32_t least;
    };
    // One to four bytes; the least value of each length rules out overlong forms.
    constexpr Form kForms[] = {{0x80, 0x00, 1, 0x0},
                               {0xE0, 0xC0, 2, 0x80},
                               {0xF0, 0xE0, 3, 0x800},
                               {0xF8, 0xF0, 4, 0x10000}};
    // The lead patterns don't overlap, so at most one form matches; a stray continuation byte or a
    // lead of 0xF8 and above matches none and falls out of the loop.
    for (const Form& form : kForms) {
        if ((lead & form.mask) != form.bits) {
            continue;
        }
        if (text.size() < form.length) {
            return std::nullopt;
        }
        // Keeps the lead's payload bits, then each continuation byte adds six: E2 82 AC gives 0x2,
        // 0x82, then 0x20AC.
        char32_t value = lead & static_cast<unsigned char>(~form.mask);
        for (size_t i = 1; i < form.length; ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (!Continuation(byte)) {
                return std::nullopt;
            }
            value = (value << 6) | (byte & 0x3F);
        }
        const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
        // C0 80 decodes to 0, below the two-byte least of 0x80, so it is refused.
        if (value < form.least || surrogate || value > 0x10FFFF) {
            return std::nullopt;
        }
        return CodePoint{value, form.length};
    }
    return std::nullopt;
}

bool Printable(char32_t value) {
    const bool control = value < 0x20 || (value >= 0x7F && value <= 0x9F);
    // Zero-width spaces and joiners, direction marks, embeddings and isolates, word joiners,
    // the byte-order mark.
    const bool invisible = (value >= 0x200B && value <= 0x200F) ||
                           (value >= 0x202A && value <= 0x202E) ||
                           (value >= 0x2060 && value <= 0x2069) || value == 0xFEFF;
    return !control && !invisible;
}

std::optional<size_t> PrintableLength(std::string_view text) {
    size_t count = 0;
    while (!text.empty()) {
        const std::optional<CodePoint> front = Front(text);
        if (!front || !Printable(front->value)) {
            return std::nullopt;
        }
        // A decoded length is at least 1, so the loop always ends.
        text.remove_prefix(front->length);
        ++count;
    }
    return count;
}

size_t LastLength(std::string_view text) {
    size_t length = 0;
    while (length < text.size() &&
           Continuation(static_cast<unsigned char>(text[text.size() - 1 - length]))) {
        ++length;
    }
    // Adds the lead byte to the continuation bytes counted; text of continuation bytes alone has
    // no lead, so its whole size is returned.
    return length < text.size() ? length + 1 : length;
}

}  // namespace engine::utf8
