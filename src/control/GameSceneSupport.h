#pragma once

#include "app/ZGameMgr.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"
#include "services/ZAnalytics.h"
#include "services/ZFollowUsMgr.h"

#include <array>
#include <string>

// Tuning and widget helpers shared by the files of the game controller.
namespace gamescene {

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
inline const engine::Color kPrivacyBlue{0.f, 0.f, 1.f, 1.f};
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

inline void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

inline void SetColor(engine::ui::Text* text, const engine::Color& color) {
    if (text) {
        text->SetColor(color);
    }
}

inline void Show(engine::GameObject* object, bool visible) {
    if (object) {
        object->SetActive(visible);
    }
}

inline void ShowTextObject(engine::ui::Text* text, bool visible) {
    if (text) {
        text->gameObject().SetActive(visible);
    }
}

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
