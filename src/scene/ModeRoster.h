#pragma once

#include "app/ModeNumbers.h"
#include "engine/Math.h"
#include "scene/Palette.h"
#include "scene/SceneParts.h"

#include <array>
#include <string>
#include <vector>

class KVGamesceneInstance;

namespace scene {

// One game mode of the roster: how it is named and shown, where its best is stored, its
// leaderboard, and the builder of its stage. A mode without a stage builder keeps its number
// and its records but is not offered: it has no place in the controller's mode list or the
// mode-select list, and cycling passes it by.
struct RosterMode {
    int number;
    const char* name;
    // Stem of the mode's keys: its best is "score_" + key, its leaderboard "lb_" + key.
    const char* key;
    engine::Color color;
    KVGamesceneInstance& (*buildStage)(const StageContext& stage);

    bool offered() const { return buildStage != nullptr; }
    std::string saveName() const { return std::string("score_") + key; }
    std::string leaderboard() const { return std::string("lb_") + key; }
    // The caption of the mode in lists: its name in capitals.
    std::string title() const;
};

// Every mode of the game, in mode-number order. Offering a mode is giving it its stage here.
inline constexpr std::array<RosterMode, mode_numbers::kCount> kModeRoster{{
    {mode_numbers::kJump, "Jump", "jump", palette::kSun, &BuildJumpStage},
    {mode_numbers::kPerspective, "Perspective", "perspective", palette::kBlue,
     &BuildPerspectiveStage},
    {mode_numbers::kLevel, "Level", "level", palette::kGreen, &BuildLevelStage},
    {mode_numbers::kClassic, "Classic", "classic", palette::kOrange, &BuildClassicStage},
    {mode_numbers::kExtreme, "Extreme", "extreme", palette::kRed, &BuildExtremeStage},
    {mode_numbers::kExtremeFlappy, "Extreme Flappy", "extremeflappy", palette::kPink,
     &BuildExtremeFlappyStage},
    {mode_numbers::kOnePixel, "One Pixel", "onepixel", palette::kPurple, &BuildOnePixelStage},
}};

constexpr bool RosterInNumberOrder() {
    for (size_t i = 0; i < kModeRoster.size(); ++i) {
        if (kModeRoster[i].number != int(i)) {
            return false;
        }
    }
    return true;
}
static_assert(RosterInNumberOrder(), "the roster lists the modes by their numbers");

// The mode `number` when this build offers it.
const RosterMode* OfferedMode(int number);
// Every mode's caption, by mode number (the controller's mode names).
std::vector<std::string> ModeTitles();

}  // namespace scene
