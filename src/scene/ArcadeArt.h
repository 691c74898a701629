#pragma once

// Pictures of the arcade panel, registered as resources: the panel's own sprites and one icon
// per game of the arcade's game list ("OrvoCade/Icons/" + the game's name).

#include <string>

namespace engine {
class Host;
}

namespace scene::arcade_art {

inline constexpr const char* kButtonArcade = "Sprites/ButtonArcade";
inline constexpr const char* kButtonClose = "Sprites/ArcadeClose";
inline constexpr const char* kCard = "Sprites/ArcadeCard";
// The featured game's wider card.
inline constexpr const char* kFeaturedCard = "Sprites/ArcadeFeaturedCard";
inline constexpr const char* kBadge = "Sprites/ArcadeBadge";
inline constexpr const char* kPattern = "Sprites/ArcadePattern";

void RegisterArcadeArt(engine::Host& host);

}  // namespace scene::arcade_art
