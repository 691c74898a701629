/*
 * Converts between local seconds and fixed-width date text. Parse checks the shape first, then
 * cuts out the numbers, then checks that they form a real date and time, and each step relies on
 * the one before.
 */
#include "shop/RewardDate.h"

#include <fmt/format.h>

#include <array>
#include <charconv>

namespace {

using namespace std::chrono;

// Where the numbers sit in "YYYY-MM-DD HH:MM:SS", and the separators between them.
constexpr std::string_view kPattern = "0000-00-00 00:00:00";
struct Field {
    size_t at;
    size_t width;
};
constexpr std::array<Field, 6> kFields{{{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}}};

bool MatchesPattern(std::string_view text) {
    if (text.size() != kPattern.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A '0' in the pattern stands for any digit; every other character has to match itself.
        if (kPattern[i] == '0' ? !digit : text[i] != kPattern[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string RewardDate::Format(local_seconds time) {
    // Rounding down, not toward zero, keeps the time of day positive before 1970 too: one second
    // before the epoch becomes 1969-12-31 23:59:59.
    const local_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int(date.year()),
                       unsigned(date.month()), unsigned(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

std::optional<local_seconds> RewardDate::Parse(std::string_view text) {
    if (!MatchesPattern(text)) {
        return std::nullopt;
    }
    std::array<int, kFields.size()> values{};
    for (size_t i = 0; i < kFields.size(); ++i) {
        const char* first = text.data() + kFields[i].at;
        // The result needs no check, because MatchesPattern has already established that these
        // characters are digits.
        std::from_chars(first, first + kFields[i].width, values[i]);
    }
    const auto [y, mo, d, h, mi, s] = values;
    const year_month_day date{year(y), month(unsigned(mo)), day(unsigned(d))};
    // The shape alone would let 2026-02-30 or 24:00:00 through; both end here as no date.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    return local_days(date) + hours(h) + minutes(mi) + seconds(s);
}
