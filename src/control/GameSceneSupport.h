#pragma once

#include "app/ZGameMgr.h"
#include "engine/Math.h"
#include "services/ZAnalytics.h"
#include "services/ZFollowUsMgr.h"
#include "ui/Widgets.h"

#include <array>
#include <string>

// Tuning and widget helpers shared by the files of the game controller.
namespace gamescene {

// The controller's files reach the widget setters through their support header.
using widgets::SetColor;
using widgets::SetText;
using widgets::Show;
using widgets::ShowTextObject;

// "LOL!" stands three times: it comes up three times as often as each other word.
inline constexpr std::array<const char*, 15> kFailureWords = {
    "WOOPS!", "ZERO!", "AGAIN!", "MAMA!", "PAPA!", "NOOO!", "OUCH!", "NOOB!",
    "DAB!",   "LOL!",  "LOL!",   "LOL!",  "BAM!",  "MISS!", "SHOOT!"};

inline constexpr int kSuccessCoins = 10;
inline constexpr int kFailureCoins = 1;
inline constexpr int kStartAds = 2;
inline constexpr float kStartAdsTime = 35.f;
inline constexpr float kAdsCooldown = 90.f;
inline constexpr int kAdsEvery = 10;
inline constexpr int kLargeGain = 6;
inline constexpr int kNoPriceLeft = 9999;
inline const engine::Vec2 kMissAnchoredPosition{0.f, 232.39f};
// The OK of the privacy notice while the box is not ticked: blue, and faded, so it never looks
// more pressable than the white one of a ticked box.
inline const engine::Color kPrivacyBlue{0.f, 0.f, 1.f, 0.45f};
// OK pressed on an unticked box: the box shakes side to side in red, then settles.
inline const engine::Color kPrivacyRefused{1.f, 0.35f, 0.35f, 1.f};
inline constexpr float kPrivacyShake = 10.f;
inline constexpr float kPrivacyShakeSwing = 0.05f;
inline constexpr int kPrivacyShakeSwings = 6;
inline const engine::Color kWhite{1.f};
// The camera's view of the gift box while a gift is unlocked; the scene puts the box in it.
inline constexpr float kGiftCameraSize = 80.f;
inline constexpr engine::Vec3 kGiftCameraPosition{41.79f, -10.7f, -254.f};
inline constexpr engine::Vec3 kGiftCameraRotation{7.f, 10.f, 0.f};
// How long the failure word and a mode's message stay up.
inline constexpr float kFailureWordSeconds = 0.5f;
inline constexpr float kMessageSeconds = 1.5f;
// A run's results show once the character has fallen.
inline constexpr float kRunResultsDelay = 1.f;

inline void ShareThroughFollowUs() {
    if (ZFollowUsMgr* follow = ZFollowUsMgr::Instance()) {
        follow->Share();
    }
    ZAnalytics::Instance()->SendShareButton();
}

inline const std::string& GameHashtag() {
    static const std::string none;
    return ZGameMgr::instance ? ZGameMgr::instance->GAME_HASHTAG : none;
}

}  // namespace gamescene
