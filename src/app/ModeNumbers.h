#pragma once

// The game's mode numbers. They index the controller's mode list, the leaderboard records and
// the mode-select entries, and name the stored tries ("Attempts" + number); the controller's
// rules for captions and levels are written against them, so a mode keeps its number whether
// or not a build offers it.
namespace mode_numbers {

inline constexpr int kJump = 0;
inline constexpr int kPerspective = 1;
inline constexpr int kLevel = 2;
inline constexpr int kClassic = 3;
inline constexpr int kExtreme = 4;
inline constexpr int kExtremeFlappy = 5;
inline constexpr int kOnePixel = 6;
inline constexpr int kCount = 7;

}  // namespace mode_numbers
