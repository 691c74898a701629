#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The text form of the rewards' stored dates: local date and time to the second, written
// "YYYY-MM-DD HH:MM:SS" (ISO 8601 with a space, no time zone), e.g. "2026-12-25 14:05:09".
// Only exactly that form reads back; anything else is no date.
class RewardDate {
public:
    static std::string Format(std::chrono::local_seconds time);
    static std::optional<std::chrono::local_seconds> Parse(std::string_view text);
};
