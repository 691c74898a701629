#pragma once

#include <functional>
#include <string>

// The reminders a player gets while the game is away: the application manager plans them when
// the game goes to the background and clears them when it comes back.
class Reminders {
public:
    virtual void AddNotification(const std::string& text, int delay) = 0;
    virtual void ClearNotifications() = 0;

protected:
    ~Reminders() = default;
};

// The game's managers the application manager starts and calls. They sit above it, so the
// scene builder hands them over; an unset one does nothing.
struct AppManagers {
    // When the application manager starts: turns the advertising and rate-us services on,
    // creating them when missing.
    std::function<void()> start;
    // The reminders of this run, created when missing; null once the application quits.
    std::function<Reminders*()> reminders;
    // The S key's development shortcut: the rewards manager logs its clock difference.
    std::function<void()> reportRewardClock;
};
