#pragma once

#include <string>

// Paths of the sprites and sound clips that RegisterArt and RegisterSounds put in the host's
// resources, for the screens and stages that use them.
namespace scene::sprites {

// Plain white shapes, tinted by the widgets that show them.
inline constexpr const char* kCardResults = "Sprites/CardResults";
inline constexpr const char* kCardPrivacy = "Sprites/CardPrivacy";
inline constexpr const char* kPill = "Sprites/Pill";
inline constexpr const char* kPillSmall = "Sprites/PillSmall";
inline constexpr const char* kBar = "Sprites/Bar";
inline constexpr const char* kConfetti = "Sprites/Confetti";
inline constexpr const char* kStar = "Sprites/Star";
inline constexpr const char* kHalo = "Sprites/Halo";
inline constexpr const char* kCloud = "Sprites/Cloud";

// Buttons.
inline constexpr const char* kButtonPlay = "Sprites/ButtonPlay";
inline constexpr const char* kButtonBuy = "Sprites/ButtonBuy";
inline constexpr const char* kButtonLocked = "Sprites/ButtonLocked";
inline constexpr const char* kButtonGreen = "Sprites/ButtonGreen";
inline constexpr const char* kButtonHome = "Sprites/ButtonHome";
inline constexpr const char* kButtonShare = "Sprites/ButtonShare";
inline constexpr const char* kButtonLeaderboard = "Sprites/ButtonLeaderboard";
inline constexpr const char* kButtonAchievements = "Sprites/ButtonAchievements";
inline constexpr const char* kButtonSettings = "Sprites/ButtonSettings";
inline constexpr const char* kButtonPause = "Sprites/ButtonPause";
inline constexpr const char* kButtonPanelClose = "Sprites/ButtonPanelClose";
inline constexpr const char* kArrowLeft = "Sprites/ArrowLeft";
inline constexpr const char* kArrowRight = "Sprites/ArrowRight";
inline constexpr const char* kCheckOn = "Sprites/CheckOn";
inline constexpr const char* kCheckOff = "Sprites/CheckOff";
inline constexpr const char* kDotLit = "Sprites/DotLit";
inline constexpr const char* kDotOff = "Sprites/DotOff";

// Icons and pictures.
inline constexpr const char* kCoin = "Sprites/Coin";
inline constexpr const char* kIconSpeed = "Sprites/IconSpeed";
inline constexpr const char* kIconNoInternet = "Sprites/IconNoInternet";
inline constexpr const char* kIconVideo = "Sprites/IconVideo";
inline constexpr const char* kIconCoins = "Sprites/IconCoins";
inline constexpr const char* kIconShield = "Sprites/IconShield";
inline constexpr const char* kTrophy = "Sprites/Trophy";
inline constexpr const char* kNoticeNewAgent = "Sprites/NoticeNewAgent";
// First-play hint (one tap, one jump) and second-play hint (tap again in the air).
inline constexpr const char* kHintTap = "Sprites/HintTap";
inline constexpr const char* kHintDoubleTap = "Sprites/HintDoubleTap";

// The portrait of agent `index` ("Sprites/Agent0" ...): one world unit square, round body
// centred, so it also serves as the jump character's picture.
inline std::string AgentPortrait(int index) {
    return "Sprites/Agent" + std::to_string(index);
}

}  // namespace scene::sprites

namespace scene::sounds {

inline constexpr const char* kButton = "Sounds/Button";
inline constexpr const char* kConfirm = "Sounds/Confirm";
inline constexpr const char* kError = "Sounds/Error";
inline constexpr const char* kWrong = "Sounds/Wrong";
inline constexpr const char* kDie = "Sounds/Die";
inline constexpr const char* kScore = "Sounds/Score";
inline constexpr const char* kReward = "Sounds/Reward";
inline constexpr const char* kSuccess = "Sounds/Success";
inline constexpr const char* kCoin = "Sounds/Coin";
inline constexpr const char* kCoinGain = "Sounds/CoinGain";
inline constexpr const char* kCoinFull = "Sounds/CoinFull";
inline constexpr const char* kUnlock = "Sounds/Unlock";
inline constexpr const char* kJump = "Sounds/Jump";
inline constexpr const char* kHeartbeat = "Sounds/Heartbeat";
inline constexpr const char* kApplause = "Sounds/Applause";
inline constexpr const char* kSwoosh = "Sounds/Swoosh";
inline constexpr const char* kFall = "Sounds/Fall";
inline constexpr const char* kThrow = "Sounds/Throw";
inline constexpr const char* kCharge = "Sounds/Charge";
inline constexpr const char* kPop = "Sounds/Pop";
inline constexpr const char* kIterate = "Sounds/Iterate";
inline constexpr const char* kWinSpacey = "Sounds/WinSpacey";

}  // namespace scene::sounds
