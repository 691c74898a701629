#pragma once

// The numbers of the game modes: their places in the controller's mode list. The game's rules
// that differ by mode (pole activation, closing, trails, coin targets) read these.
namespace mode_numbers {

inline constexpr int kJump = 0;
inline constexpr int kPerspective = 1;
inline constexpr int kLevel = 2;
inline constexpr int kClassic = 3;
inline constexpr int kExtreme = 4;
inline constexpr int kExtremeFlappy = 5;
inline constexpr int kOnePixel = 6;

}  // namespace mode_numbers
