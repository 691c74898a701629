#pragma once

#include <string>
#include <string_view>

// One analytics event as a backend receives it: the operation's name and its arguments in the
// order the operation takes them (unused ones stay empty or zero).
struct AnalyticsEvent {
    std::string_view name;
    std::string_view text;
    int first = 0;
    int second = 0;
    float amount = 0.f;
};

// A backend behind the analytics facade. None is attached by default.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Record(const AnalyticsEvent& event) = 0;
};
