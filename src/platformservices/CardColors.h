#pragma once

#include "engine/Math.h"

// The colours the platform services' own cards share: the light panel with its dark and muted
// text, and light text on the dark backdrops.
namespace platformservices::card_colors {

inline const engine::Color kPanel{0.98f, 0.96f, 0.9f, 1.f};
inline const engine::Color kInk{0.13f, 0.13f, 0.18f, 1.f};
inline const engine::Color kMuted{0.4f, 0.4f, 0.46f, 1.f};
inline const engine::Color kLight{0.95f, 0.95f, 0.97f, 1.f};

}  // namespace platformservices::card_colors
