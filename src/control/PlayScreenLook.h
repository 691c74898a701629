#pragma once

#include "engine/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// How the play screen looks: the colours of the counter and of the messages, the skies of
// the jump mode's levels, the coin bar's colours, the new-agent notice, the privacy notice's
// tick box and the policy it links to, and the colours of a pole's multiplier by its value.
struct PlayScreenLook {
    // The counter at rest, while a tap counts, and after a miss; the sky a success flashes.
    engine::Color m_colorTextSuccess{1.f};
    engine::Color m_colorTextCorrect{1.f};
    engine::Color m_colorTextMiss{1.f};
    engine::Color m_colorScore{1.f};
    // By message type: the failure word takes the first.
    std::vector<engine::Color> m_listMessageColors;
    // The camera's background by level, in turn.
    std::vector<engine::Color> m_listColorBG;

    // The coin bar short of a price, gaining, full, and after a payment.
    engine::Color m_colorFullBarYellow{1.f};
    engine::Color m_colorFullBarGain{1.f};
    engine::Color m_colorFullBarFull{1.f};
    engine::Color m_colorCOinYellow{1.f};
    std::shared_ptr<engine::Sprite> m_spriteNewAvailable;

    // Privacy notice: the ticked and unticked box, and the policy's address.
    std::shared_ptr<engine::Sprite> m_spritePrivacyPolicyAccept;
    std::shared_ptr<engine::Sprite> m_spritePrivacyPolicyNotSelected;
    std::string m_privacyPolicyURL;

    // A pole's multiplier text, by multiplier.
    std::vector<engine::Color> m_listTextMultiplierColor;
};
