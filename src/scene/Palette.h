#pragma once

#include "engine/Math.h"

// The named colours of the game's flat look: bright skies, chunky buttons with a darker lip,
// white text over a darker shadow copy.
namespace scene::palette {

// Opaque colour from a 0xRRGGBB code.
constexpr engine::Color Hex(unsigned rgb, float alpha = 1.f) {
    return {float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f,
            float(rgb & 0xFF) / 255.f, alpha};
}

inline constexpr engine::Color kWhite = Hex(0xFFFFFF);
inline constexpr engine::Color kClear = Hex(0xFFFFFF, 0.f);
// Dark blue-violet ink for icons and text on light cards.
inline constexpr engine::Color kInk = Hex(0x2B3160);
inline constexpr engine::Color kInkSoft = Hex(0x6B7299);
// The shadow copy behind white text.
inline constexpr engine::Color kTextShadow = Hex(0x1B1F45, 0.45f);
// The rim round the play screen's texts, which must read over a white cloud as over the sky.
inline constexpr engine::Color kTextOutline = Hex(0x1B1F45, 0.85f);
// Modal backdrops dim what lies behind them.
inline constexpr engine::Color kDim = Hex(0x0E1130, 0.62f);
inline constexpr engine::Color kCard = Hex(0xFFFFFF);
inline constexpr engine::Color kCardLine = Hex(0xDCE3F2);
inline constexpr engine::Color kGlassDark = Hex(0x1B1F45, 0.35f);
inline constexpr engine::Color kGlassLight = Hex(0xFFFFFF, 0.22f);
inline constexpr engine::Color kHighlight = Hex(0xFFFFFF, 0.35f);

inline constexpr engine::Color kSun = Hex(0xFFD23F);
inline constexpr engine::Color kGold = Hex(0xFFC531);
inline constexpr engine::Color kGoldDark = Hex(0xD98A0B);
inline constexpr engine::Color kGoldLight = Hex(0xFFE68A);
inline constexpr engine::Color kGreen = Hex(0x5BD16B);
inline constexpr engine::Color kGreenDark = Hex(0x2E9E45);
inline constexpr engine::Color kGreenLight = Hex(0x9CF2A6);
inline constexpr engine::Color kRed = Hex(0xFF4D5E);
inline constexpr engine::Color kRedDark = Hex(0xC92A3B);
inline constexpr engine::Color kBlue = Hex(0x3FA7FF);
inline constexpr engine::Color kBlueDark = Hex(0x1F6FD1);
inline constexpr engine::Color kSkyBlue = Hex(0x6EC6FF);
inline constexpr engine::Color kPink = Hex(0xFF8FB8);
inline constexpr engine::Color kPurple = Hex(0x9B7BFF);
inline constexpr engine::Color kOrange = Hex(0xFF9A3C);
inline constexpr engine::Color kGrey = Hex(0xA3ABC2);
inline constexpr engine::Color kGreyDark = Hex(0x6B7389);
inline constexpr engine::Color kLockBody = Hex(0x4A5068);
inline constexpr engine::Color kButtonFace = Hex(0xFFFFFF);
inline constexpr engine::Color kButtonLip = Hex(0xC3CDE4);
inline constexpr engine::Color kCheek = Hex(0xFF7A9A, 0.55f);
inline constexpr engine::Color kBeak = Hex(0xFF9F1C);
inline constexpr engine::Color kBeakDark = Hex(0xE0700A);
inline constexpr engine::Color kEyeWhite = Hex(0xFFFFFF);
inline constexpr engine::Color kPupil = Hex(0x1B1F45);

// The home screen's night-blue backdrop.
inline constexpr engine::Color kHomeSky = Hex(0x2F3A8F);
inline constexpr engine::Color kHomeSkyLow = Hex(0x4B3FA0);

// Bright skies of the play screen, one per level in turn.
inline constexpr engine::Color kSkies[] = {
    Hex(0x6EC6FF), Hex(0x7FD8BE), Hex(0xFFB677), Hex(0xB39DFF),
    Hex(0xFF9EB5), Hex(0x5FB4FF), Hex(0x9BDD6E), Hex(0xFFD07A),
};

}  // namespace scene::palette
