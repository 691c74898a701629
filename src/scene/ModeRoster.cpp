/*
 * Turns the constant roster into the controller's stage list and captions, both indexed by mode
 * number, and looks up single modes.
 */
#include "scene/ModeRoster.h"

#include "control/GameScene.h"

#include <cctype>

namespace scene {

std::string RosterMode::title() const {
    std::string caption = name;
    for (char& c : caption) {
        // Without the cast, a negative char would be undefined behaviour in toupper.
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    return caption;
}

const RosterMode* OfferedMode(int number) {
    if (number < 0 || number >= int(kModeRoster.size()) || !kModeRoster[size_t(number)].offered()) {
        return nullptr;
    }
    return &kModeRoster[size_t(number)];
}

void BuildModeStages(const StageContext& stage) {
    std::vector<KVGamesceneInstance*>& list = stage.game.modes.m_listGamesceneInstance;
    // Slots start null, so a mode without a builder leaves a gap and later modes keep their index.
    list.assign(kModeRoster.size(), nullptr);
    for (const RosterMode& mode : kModeRoster) {
        if (mode.offered()) {
            list[size_t(mode.number)] = &mode.buildStage(stage);
        }
    }
}

std::vector<std::string> ModeTitles() {
    std::vector<std::string> titles;
    for (const RosterMode& mode : kModeRoster) {
        // Modes not offered are included, keeping index equal to mode number.
        titles.push_back(mode.title());
    }
    return titles;
}

}  // namespace scene
