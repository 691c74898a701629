/*
 * Decides which reward offer the player gets, shows it on one shared button and pays for it.
 * OnStart sets a countdown for each kind of offer; the WillShow methods test them, and
 * ShowRewardSuccess and ShowReward restart the one they use and pass its entry to Offer. Offer
 * leaves the type and coin value in m_currentRewardType and m_currentRewardValue, which
 * ActionButton and the paying methods read later, so one offer is live at a time. Offers that
 * leave the app are paid from OnFocus, a video from its callback and free coins at the press.
 */
#include "shop/ZRewardsMgr.h"

#include "app/PrefsKeys.h"
#include "app/ZAudioMgr.h"
#include "app/ZGameMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ZAdsMgr.h"
#include "services/ZAnalytics.h"
#include "services/ZFollowUsMgr.h"
#include "services/ZRateUsMgr.h"
#include "shop/RewardDate.h"
#include "shop/ShopScene.h"
#include "ui/Widgets.h"

#include <spdlog/spdlog.h>

#include <array>

ZRewardsMgr* ZRewardsMgr::instance = nullptr;

const char* RewardTypeName(REWARD_TYPES type) {
    // Indexed by the enumerator's number, so the order has to follow REWARD_TYPES and a new
    // enumerator needs its name here too. A number outside the table, a negative one included,
    // fails the size test and gives "UNKNOWN".
    static constexpr std::array<const char*, 13> kNames = {
        "SHOP",       "SHARE",       "RATEUS",        "MOREGAMES", "WATCHVIDEO",
        "LIKEUS",     "FOLLOWUS",    "FOLLOW_TWITCH", "SUBSCRIBE", "LEADERBOARD",
        "CHANGEMODE", "DAILYREWARD", "FREECOINS"};
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : "UNKNOWN";
}

namespace {

namespace keys = prefskeys;
// A first start the local clock can have read: not before the clock's epoch, and not after
// today (a day of slack for a clock moved back across time zones).
constexpr std::chrono::local_seconds kEarliestFirstStart =
    std::chrono::local_days(std::chrono::year(1970) / 1 / 1);
constexpr std::chrono::hours kClockShiftAllowed{24};
// Second text of the button for an offer that pays no coins.
constexpr const char* kNoOffer = "ITS AWESOME";
constexpr const char* kEarn = "EARN +";
const engine::Vec3 kButtonPopScale(0.8f);
constexpr float kButtonPopSeconds = 0.2f;

// Where a draw lands: the value paid for every draw up to `upTo`.
struct CoinStep {
    int upTo;
    int coins;
};

// The steps have to rise by `upTo`, because the first one that reaches the draw wins. A draw
// beyond the last step gets the last step's coins.
template <size_t N>
int CoinsFor(const std::array<CoinStep, N>& steps, int draw) {
    for (const CoinStep& step : steps) {
        if (draw <= step.upTo) {
            return step.coins;
        }
    }
    return steps.back().coins;
}

// Of the 20 draws from 5 to 24, 6 pay 10 coins, 5 pay 15, 5 pay 20 and 4 pay 25. A draw of 12
// passes the first step and pays 15.
constexpr std::array<CoinStep, 4> kFreeCoinSteps{{{10, 10}, {15, 15}, {20, 20}, {24, 25}}};
// Of the 60 draws from 40 to 99, 11 pay 50 coins, 10 each pay 60, 70, 80 and 90, and 9 pay 100.
constexpr std::array<CoinStep, 6> kVideoCoinSteps{
    {{50, 50}, {60, 60}, {70, 70}, {80, 80}, {90, 90}, {99, 100}}};
// Draws are uniform over [first, end).
constexpr int kFreeCoinDrawFirst = 5;
constexpr int kFreeCoinDrawEnd = 25;
constexpr int kVideoDrawFirst = 40;
constexpr int kVideoDrawEnd = 100;

using widgets::SetText;
using widgets::Show;

void OpenRateUs() {
    if (ZRateUsMgr* rate = ZRateUsMgr::Instance()) {
        rate->RateUs();
    }
}

// Wraps a member function in a plain function without arguments, so that the offer table can hold
// it in the same field as OpenRateUs.
template <void (ZFollowUsMgr::*Open)()>
void OpenFollowUs() {
    if (ZFollowUsMgr* follow = ZFollowUsMgr::Instance()) {
        (follow->*Open)();
    }
}

}  // namespace

// An offer that sends the player out of the app: its entry and countdown, the key that
// remembers at which update number it was taken, the page it opens and the analytics event of
// its return. Listed in the order the results screen offers them.
struct ZRewardsMgr::SocialOffer {
    REWARD_TYPES type;
    // Pointers to members, not to values, so that a single static table can serve the loops that
    // read the entries and write the countdowns of this object.
    ZRewardData ZRewardsMgr::*entry;
    float ZRewardsMgr::*countdown;
    const prefskeys::IntKey* key;
    void (*open)();
    void (ZAnalytics::*complete)();
    // Whether showing it also restarts the follow-twitch countdown.
    bool restartsTwitch;
};

std::span<const ZRewardsMgr::SocialOffer> ZRewardsMgr::SocialOffers() {
    using Mgr = ZRewardsMgr;
    // Built once, on the first call. The order is also the priority, since DueSocialOffer takes
    // the first due row. Update lists the countdowns by hand, so the countdown of a new row has to
    // be added there as well.
    static const std::array<SocialOffer, 6> offers{{
        {REWARD_TYPES::RATEUS, &Mgr::m_rewardRateUs, &Mgr::m_currentRateUsTime,
         &prefskeys::kRewardRateUs, &OpenRateUs, &ZAnalytics::SendRateUsComplete, true},
        {REWARD_TYPES::LIKEUS, &Mgr::m_rewardLikeUs, &Mgr::m_currentLikeUsTime,
         &prefskeys::kRewardLikeUs, &OpenFollowUs<&ZFollowUsMgr::LikeUs>,
         &ZAnalytics::SendLikeUsComplete, true},
        {REWARD_TYPES::SUBSCRIBE, &Mgr::m_rewardSubscribe, &Mgr::m_currentSubscribeTime,
         &prefskeys::kRewardSubscribe, &OpenFollowUs<&ZFollowUsMgr::Subscribe>,
         &ZAnalytics::SendSubscribeComplete, true},
        {REWARD_TYPES::FOLLOW_TWITCH, &Mgr::m_rewardFollowTwitch, &Mgr::m_currentFollowTwitchTime,
         &prefskeys::kRewardFollowTwitch, &OpenFollowUs<&ZFollowUsMgr::FollowTwitch>,
         &ZAnalytics::SendFollowTwitchComplete, true},
        {REWARD_TYPES::MOREGAMES, &Mgr::m_rewardMoreGames, &Mgr::m_currentMoreGamesTime,
         &prefskeys::kRewardMoreGames, &OpenFollowUs<&ZFollowUsMgr::MoreGames>,
         &ZAnalytics::SendMoreGamesComplete, false},
        {REWARD_TYPES::FOLLOWUS, &Mgr::m_rewardFollowUs, &Mgr::m_currentFollowUsTime,
         &prefskeys::kRewardFollowUs, &OpenFollowUs<&ZFollowUsMgr::FollowUs>,
         &ZAnalytics::SendFollowUsComplete, false},
    }};
    return offers;
}

// Null means that the type is not one that leaves the app; ActionButton and ReturnFromApp branch
// on that.
const ZRewardsMgr::SocialOffer* ZRewardsMgr::SocialOfferOf(REWARD_TYPES type) {
    for (const SocialOffer& offer : SocialOffers()) {
        if (offer.type == type) {
            return &offer;
        }
    }
    return nullptr;
}

ZRewardsMgr::~ZRewardsMgr() {
    if (instance == this) {
        instance = nullptr;
    }
}

// Lifecycle ---------------------------------------------------------------------------------

void ZRewardsMgr::OnStart() {
    instance = this;
    // CreateKeys and LoadFirstStart set values without saving; the one Save after them writes new
    // keys and a replaced first start together.
    CreateKeys();
    LoadFirstStart();
    host().prefs().Save();
    m_currentIncentifiedAdsTime = float(m_rewardWatchVideo.timeInitial);
    m_currentShareTime = float(m_rewardShare.timeInitial);
    m_currentLeaderboardTime = float(m_rewardLeaderboard.timeInitial);
    m_currentShopTime = float(m_rewardShop.timeInitial);
    m_currentChangeModeTime = float(m_rewardChangeMode.timeInitial);
    // Free coins are offered from m_rewardDaily, so that entry supplies their waiting times as
    // well as their icon, colours and name.
    m_currentFreeCoinsTime = float(m_rewardDaily.timeInitial);
    for (const SocialOffer& offer : SocialOffers()) {
        this->*offer.countdown = float((this->*offer.entry).timeInitial);
    }
    m_startInterrupt = false;
}

void ZRewardsMgr::CreateKeys() {
    engine::Prefs& prefs = host().prefs();
    keys::CreateIfMissing(prefs, keys::kRewardsShare);
    for (const SocialOffer& offer : SocialOffers()) {
        keys::CreateIfMissing(prefs, *offer.key);
    }
    // Once per install: rate-us and more-games are offered again from scratch.
    if (!prefs.HasKey(keys::kUpdateVersion3.name)) {
        prefs.SetInt(keys::kUpdateVersion3.name, 1);
        prefs.SetInt(keys::kRewardRateUs.name, 0);
        prefs.SetInt(keys::kRewardMoreGames.name, 0);
    }
}

void ZRewardsMgr::LoadFirstStart() {
    engine::Prefs& prefs = host().prefs();
    const std::string_view key = keys::kRewardDaily.name;
    // A first run stores the current time and then reads it back like any other, so the checks
    // below serve both paths.
    if (!prefs.HasKey(key)) {
        prefs.SetString(key, RewardDate::Format(Now()));
    }
    const std::string stored = keys::ReadString(prefs, keys::kRewardDaily, "");
    std::optional<std::chrono::local_seconds> loaded = RewardDate::Parse(stored);
    // The missing value is tested first, which keeps the comparisons from reading an empty
    // optional. A stored time 23 hours ahead of the clock is accepted, one 25 hours ahead is
    // refused.
    const char* refused = !loaded ? "is not a date"
                          : *loaded < kEarliestFirstStart || *loaded > Now() + kClockShiftAllowed
                              ? "lies before 1970 or after today"
                              : nullptr;
    if (refused) {
        spdlog::warn("ZRewardsMgr: stored first start '{}' {}; starting from now", stored, refused);
        loaded = Now();
        // Written back so that the next start finds a usable date and does not have to replace it
        // again.
        prefs.SetString(key, RewardDate::Format(*loaded));
    }
    m_loadedDate = *loaded;
    spdlog::info("LoadedTime: {}", RewardDate::Format(m_loadedDate));
}

void ZRewardsMgr::Update() {
    const float dt = host().time().deltaTime;
    // A countdown may run below zero; its offer stays due until the method that shows it sets a
    // new time.
    for (float* countdown :
         {&m_currentIncentifiedAdsTime, &m_currentRateUsTime, &m_currentLikeUsTime,
          &m_currentSubscribeTime, &m_currentFollowTwitchTime, &m_currentMoreGamesTime,
          &m_currentFollowUsTime, &m_currentShareTime, &m_currentLeaderboardTime,
          &m_currentShopTime}) {
        *countdown -= dt;
    }
    // Set on each frame, so the menu's reward object appears when one of its countdowns runs out
    // and goes once none of them is due.
    Show(m_objectMenuReward, MenuOfferDue());
    // The results' offer goes when the next run is set up; over the home screen it stays.
    if (GameScene::instance && GameScene::instance->RunOn() && !HomeInFront()) {
        Show(m_objectButtons, false);
    }
    if (m_objectButtons && m_objectButtons->activeInHierarchy() && m_imageButton) {
        // Placed anew on each frame, because the home screen can come to the front or leave it
        // while the button is up.
        PlaceButton();
        // Counts the whole blink intervals passed: an even count shows the base colour, an odd one
        // the highlight. ShowButton sets m_blinkTime to zero, so a new offer starts on its base
        // colour.
        const bool base = int(m_blinkTime / kBlinkSeconds) % 2 == 0;
        m_imageButton->SetColor(base ? m_colorBase : m_colorHighlight);
        m_blinkTime += dt;
    }
}

void ZRewardsMgr::PlaceButton() {
    auto* rect =
        m_objectButtons ? m_objectButtons->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect || !GameScene::instance) {
        return;
    }
    rect->SetAnchoredPosition(HomeInFront() ? m_placeMenu : m_placeResults);
}

bool ZRewardsMgr::HomeInFront() const {
    // With no GameScene there is no home object and the answer is false. activeInHierarchy also
    // makes it false when a parent of the home screen is switched off.
    const engine::GameObject* home =
        GameScene::instance ? GameScene::instance->widgets().m_objectHomeShop : nullptr;
    return home && home->activeInHierarchy();
}

void ZRewardsMgr::OnFocus(bool /*focused*/) {
    if (m_startInterrupt) {
        ReturnFromApp();
    }
}

std::chrono::local_seconds ZRewardsMgr::Now() const {
    return host().platform().localTime();
}

// Which offer --------------------------------------------------------------------------------

bool ZRewardsMgr::SocialOfferDue(const SocialOffer& offer) const {
    if (this->*offer.countdown > 0.f) {
        return false;
    }
    // Holds the update number at which the offer was taken, or 0 if it has not been. Taken at
    // update 7, rate-us is not due during update 7 but is again in update 8, while for the other
    // offers the 7 rules them out for good.
    const int takenAt = keys::ReadInt(host().prefs(), *offer.key);
    // Rate-us returns with every update of the app; the others are taken once.
    if (offer.type == REWARD_TYPES::RATEUS) {
        return takenAt < ZGameMgr::instance->UPDATE_NUMBER;
    }
    return takenAt <= 0;
}

const ZRewardsMgr::SocialOffer* ZRewardsMgr::DueSocialOffer() const {
    for (const SocialOffer& offer : SocialOffers()) {
        if (SocialOfferDue(offer)) {
            return &offer;
        }
    }
    return nullptr;
}

bool ZRewardsMgr::WillShowRewardSuccess() {
    m_currentDate = Now();
    // Has to match the branches of ShowRewardSuccess. A condition added to one of them alone would
    // promise an offer that does not come, or hold back one that is ready.
    return DueSocialOffer() || m_currentIncentifiedAdsTime <= 0.f || m_currentFreeCoinsTime <= 0.f;
}

void ZRewardsMgr::ShowRewardSuccess() {
    if (const SocialOffer* due = DueSocialOffer()) {
        // Showing one social offer restarts the wait of the others too, so that they do not come
        // one right after another. The follow-twitch countdown is left as it is when the shown row
        // has restartsTwitch false.
        for (const SocialOffer& offer : SocialOffers()) {
            if (offer.type != REWARD_TYPES::FOLLOW_TWITCH || due->restartsTwitch) {
                this->*offer.countdown = float((this->*offer.entry).timeReccuring);
            }
        }
        // Makes the offer just shown wait longer than its recurring time. With 300 s set for all
        // of them, the others get 300 and this one 300 plus kSocialExtraWait, so another comes
        // round first.
        this->*due->countdown += float(kSocialExtraWait);
        Offer(this->*due->entry, due->type);
        return;
    }
    // One offer per call, with free coins ahead of the video. A video passed over here keeps its
    // run-out countdown and is still due next time.
    if (m_currentFreeCoinsTime <= 0.f) {
        m_currentFreeCoinsTime = float(m_rewardDaily.timeReccuring);
        Offer(m_rewardDaily, REWARD_TYPES::FREECOINS);
    } else if (m_currentIncentifiedAdsTime <= 0.f) {
        m_currentIncentifiedAdsTime = float(m_rewardWatchVideo.timeReccuring);
        Offer(m_rewardWatchVideo, REWARD_TYPES::WATCHVIDEO);
    }
}

bool ZRewardsMgr::WillShowReward() const {
    return m_currentIncentifiedAdsTime <= 0.f || m_currentFreeCoinsTime <= 0.f || MenuOfferDue();
}

bool ZRewardsMgr::MenuOfferDue() const {
    // The same three countdowns as in ShowReward's table. They have to change together, or the
    // menu would announce an offer that ShowReward does not find.
    return m_currentIncentifiedAdsTime <= 0.f || m_currentLeaderboardTime <= 0.f ||
           m_currentChangeModeTime <= 0.f;
}

void ZRewardsMgr::ShowReward() {
    struct MenuOffer {
        ZRewardData ZRewardsMgr::*entry;
        float ZRewardsMgr::*countdown;
        REWARD_TYPES type;
    };
    static constexpr std::array<MenuOffer, 3> kMenuOffers{{
        {&ZRewardsMgr::m_rewardWatchVideo, &ZRewardsMgr::m_currentIncentifiedAdsTime,
         REWARD_TYPES::WATCHVIDEO},
        {&ZRewardsMgr::m_rewardLeaderboard, &ZRewardsMgr::m_currentLeaderboardTime,
         REWARD_TYPES::LEADERBOARD},
        {&ZRewardsMgr::m_rewardChangeMode, &ZRewardsMgr::m_currentChangeModeTime,
         REWARD_TYPES::CHANGEMODE},
    }};
    // Stops at the first due offer in table order. The countdowns of the rows after it are left
    // alone, so those offers remain due for a later call.
    for (const MenuOffer& offer : kMenuOffers) {
        if (this->*offer.countdown <= 0.f) {
            this->*offer.countdown = float((this->*offer.entry).timeReccuring);
            Offer(this->*offer.entry, offer.type);
            return;
        }
    }
}

bool ZRewardsMgr::WillShowShopButton() const {
    return m_currentShopTime <= 0.f;
}

void ZRewardsMgr::ShowShopButton(bool force) {
    // `force` skips the countdown test, but the countdown is restarted all the same, even if the
    // delayed check below then holds the offer back.
    if (!force && !WillShowShopButton()) {
        return;
    }
    m_currentShopTime = float(m_rewardShop.timeReccuring);
    m_currentRewardType = REWARD_TYPES::SHOP;
    host().tweens().DelayedCall(
        kShopOfferDelay,
        [this] {
            // Not over a run that has started by then either: the offer was the results'.
            GameScene* game = GameScene::instance;
            // Tested when the delay ends, as the state may have changed since the call.
            // UnlockNewItem stands last, so it is not called unless the other tests pass, and the
            // sound depends on its result.
            if (game && game->state() != GAME_STATE::SHOP && !game->RunOn() &&
                game->UnlockNewItem()) {
                ZAudioMgr::Instance()->PlaySFX(m_audioButton);
            }
        },
        &gameObject());
}

// The button --------------------------------------------------------------------------------

void ZRewardsMgr::Offer(const ZRewardData& data, REWARD_TYPES type) {
    // `type` steers ActionButton, while the coin draw in ShowButton goes by data.types.
    // m_rewardDaily is offered as FREECOINS, so its amount is drawn when its own `types` says
    // FREECOINS too; otherwise its fixed rewardValue is paid.
    ShowButton(data);
    AnimateButton();
    m_currentRewardType = type;
}

void ZRewardsMgr::ShowButton(const ZRewardData& data) {
    Show(m_objectButtons, true);
    if (m_imageIcon) {
        m_imageIcon->sprite = data.icon;
    }
    if (m_imageButton) {
        m_imageButton->SetColor(data.baseColor);
    }
    // An offer without coins puts its name in m_text. One with coins puts the amount there and
    // moves the name to m_textDisplay.
    if (data.rewardValue <= 0) {
        SetText(m_text, data.displayName);
        SetText(m_textDisplay, kNoOffer);
    } else {
        SetText(m_text, kEarn + std::to_string(data.rewardValue));
        SetText(m_textDisplay, data.displayName);
    }
    m_currentRewardData = data;
    m_colorBase = data.baseColor;
    m_colorHighlight = data.highlightColor;
    m_currentRewardValue = data.rewardValue;
    engine::Random& random = host().random();
    // The drawn amount replaces the entry's rewardValue, which is why m_text is written once more
    // below. A video draw of 63 gives 70 coins and the text "EARN +70".
    if (data.types == REWARD_TYPES::FREECOINS) {
        m_currentRewardValue = FreeCoinsFor(random.RangeInt(kFreeCoinDrawFirst, kFreeCoinDrawEnd));
    } else if (data.types == REWARD_TYPES::WATCHVIDEO) {
        m_currentRewardValue = WatchVideoCoinsFor(random.RangeInt(kVideoDrawFirst, kVideoDrawEnd));
    }
    if (data.types == REWARD_TYPES::FREECOINS || data.types == REWARD_TYPES::WATCHVIDEO) {
        SetText(m_text, kEarn + std::to_string(m_currentRewardValue));
    }
    m_blinkTime = 0.f;
}

void ZRewardsMgr::AnimateButton() {
    if (!m_objectButtons) {
        return;
    }
    engine::Tweens& tweens = host().tweens();
    // A pop still running from an earlier offer would go on driving the scale, so it is cancelled
    // before the size is set.
    tweens.Cancel(*m_objectButtons);
    m_objectButtons->transform().SetLocalScale(kButtonPopScale);
    tweens.Scale(*m_objectButtons, engine::Vec3(1.f), kButtonPopSeconds)
        .SetLoops(2, engine::LoopType::PingPong)
        .SetEase(engine::Ease::InOutCubic);
}

int ZRewardsMgr::FreeCoinsFor(int draw) {
    return CoinsFor(kFreeCoinSteps, draw);
}

int ZRewardsMgr::WatchVideoCoinsFor(int draw) {
    return CoinsFor(kVideoCoinSteps, draw);
}

void ZRewardsMgr::ActionButton() {
    // Hidden before the offer is carried out, so that a second tap cannot take the same one again.
    Show(m_objectButtons, false);
    ZAudioMgr::Instance()->PlaySFX(m_audioButton);
    if (const SocialOffer* social = SocialOfferOf(m_currentRewardType)) {
        social->open();
        // No coins yet. The flag set here makes OnFocus call ReturnFromApp, which pays and records
        // the offer as taken.
        LeaveApp();
        return;
    }
    switch (m_currentRewardType) {
        case REWARD_TYPES::SHOP:
            ShowShop();
            if (ShopScene::instance) {
                // The offer leads to the gift box, so the panel is set to gift mode and not to the
                // grid.
                ShopScene::instance->SetupScene(false);
            }
            ZAnalytics::Instance()->SendShopComplete();
            break;
        case REWARD_TYPES::SHARE:
            if (ZFollowUsMgr* follow = ZFollowUsMgr::Instance()) {
                follow->Share();
            }
            ZAnalytics::Instance()->SendShareComplete();
            break;
        case REWARD_TYPES::WATCHVIDEO:
            ShowRewardedVideo();
            break;
        case REWARD_TYPES::LEADERBOARD:
            if (ZGameMgr::instance->isOnline) {
                GameScene::instance->OpenLeaderboard();
            } else {
                ShowNoInternet();
            }
            break;
        case REWARD_TYPES::CHANGEMODE:
            GameScene::instance->ChangeMode();
            break;
        case REWARD_TYPES::FREECOINS:
            // Paid straight away: unlike RewardPlayer, the routine does not ask for a connection
            // and adds no delay.
            RewardPlayerRoutine();
            break;
        // DAILYREWARD ends here with nothing paid. The social types have already returned above.
        default:
            break;
    }
}

void ZRewardsMgr::ShowShop() {
    Show(m_objectShop, true);
}

void ZRewardsMgr::ShowNoInternet() {
    Show(GameScene::instance->widgets().m_objectNoInternet, true);
}

// Paying ------------------------------------------------------------------------------------

void ZRewardsMgr::LeaveApp() {
    m_startInterrupt = true;
    ZGameMgr::instance->m_startInterrupt = true;
}

void ZRewardsMgr::ReturnFromApp() {
    // An offer without coins skips the payment but is still recorded as taken below.
    if (m_currentRewardValue >= 1) {
        RewardPlayer();
    }
    // Lowered so that later focus changes do not pay for the same trip again.
    m_startInterrupt = false;
    if (const SocialOffer* social = SocialOfferOf(m_currentRewardType)) {
        engine::Prefs& prefs = host().prefs();
        // SocialOfferDue reads this number back: a positive one ends an offer that is taken once,
        // and for rate-us it lasts until UPDATE_NUMBER rises.
        prefs.SetInt(social->key->name, ZGameMgr::instance->UPDATE_NUMBER);
        prefs.Save();
        (ZAnalytics::Instance()->*social->complete)();
    }
}

void ZRewardsMgr::RewardPlayer() {
    if (!ZGameMgr::instance->isOnline) {
        ShowNoInternet();
        return;
    }
    // The routine reads the current type and value when it runs, not now, so until then they have
    // to stay those of the offer being paid.
    host().tweens().DelayedCall(
        kPayDelay, [this] { RewardPlayerRoutine(); }, &gameObject());
}

void ZRewardsMgr::RewardPlayerRoutine() {
    // The item joins the prefix and the enumerator's name, for example "rewardFREECOINS", so a
    // renamed entry in the name table changes what is reported.
    ZAnalytics::Instance()->SendEarnCoinsEvent(
        std::string("reward") + RewardTypeName(m_currentRewardType), float(m_currentRewardValue));
    GameScene::instance->AddCoins(m_currentRewardValue, false);
    ZAudioMgr::Instance()->PlaySFX(m_audioButton);
    GameScene::instance->SetInGame(true);
}

void ZRewardsMgr::ShowRewardedVideo() {
    ZAdsMgr* ads = ZAdsMgr::Instance();
    // A video that is not ready is answered with the no-internet panel whatever the cause, and
    // nothing is paid.
    if (!ads->IsRewardedVideoReady(ZAdsMgr::kRewardedPlacement)) {
        ShowNoInternet();
        return;
    }
    ads->ShowRewardedVideo(ZAdsMgr::kRewardedPlacement,
                           [this](engine::ShowResult result) { AdCallbackhanler(result); });
}

void ZRewardsMgr::AdCallbackhanler(engine::ShowResult result) {
    // A result other than Finished ends here, with nothing paid and nothing reported.
    if (result != engine::ShowResult::Finished) {
        return;
    }
    RewardPlayer();
    ZAnalytics::Instance()->SendEarnComplete();
}

// The clock ---------------------------------------------------------------------------------

int ZRewardsMgr::GetTimeDifference() {
    m_currentDate = Now();
    // Gives the minutes part of the time left until one day after the first start, not the total:
    // with 21 h 45 min left it returns 45. hh_mm_ss keeps the sign apart from its fields, so the
    // result is not negative once the day has passed.
    const std::chrono::hh_mm_ss left{m_loadedDate + std::chrono::days(1) - m_currentDate};
    return int(left.minutes().count());
}
