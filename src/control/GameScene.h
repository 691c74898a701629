#pragma once

#include "control/AdvertCadence.h"
#include "control/CoinWallet.h"
#include "control/GAME_STATE.h"
#include "control/GameSceneSounds.h"
#include "control/GameSceneWidgets.h"
#include "control/ModeSet.h"
#include "control/PlayScreenLook.h"
#include "control/RunProgress.h"
#include "control/ScreenshotShare.h"
#include "control/ShopState.h"
#include "engine/Behaviour.h"
#include "engine/StateReporter.h"
#include "engine/services/AdNetwork.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {
class AudioClip;
class Prefs;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine

class KVGamesceneInstance;

// The one controller of play: game state, the modes and the active one (ModeSet), the level and
// tries counters (RunProgress), coins (CoinWallet) and the achievement bar, the skins and
// agents on sale (ShopState), the interstitial cadence (AdvertCadence), the sounds
// (GameSceneSounds), the play screen's look (PlayScreenLook) and widgets (GameSceneWidgets),
// and the screenshot being shared (ScreenshotShare). The scene builder hands it each part
// whole before the scene starts; the other pieces of the game read them through the const
// accessors and change them only through the controller's operations. Taps reach it from the
// play area and go on to the active mode; the mode reports back a success with Score() or a
// failure with Die().
class GameScene : public engine::Cloneable<GameScene>, public engine::StateReporter {
public:
    static GameScene* instance;

    static constexpr const char* kScreenshotName = "tumbleroost_screenshot.png";

    GameScene() = default;
    GameScene(const GameScene&) = default;
    ~GameScene() override;

    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    nlohmann::ordered_json ReportState() const override;

    // What a tap on the play area does now.
    GAME_STATE state() const { return m_eState; }
    void SetState(GAME_STATE state) { m_eState = state; }
    // An attempt is in progress; ZGameMgr reads it when the application is put away.
    bool IsInGame() const { return m_isInGame; }
    void SetInGame(bool inGame) { m_isInGame = inGame; }
    // The notice of a new affordable agent is calling the player home; leaving home ends it.
    bool IsUnlocking() const { return m_isUnlocking; }
    void SetUnlocking(bool unlocking) { m_isUnlocking = unlocking; }

    // Taps on the play area.
    void ButtonDown();
    void ButtonUp();

    // Level set-up and menu.
    void SetupLevel();
    void Retry();
    void Play();
    int GetMode() const { return m_modes.m_currentMode; }
    int GetCurrentMode() const { return m_modes.m_currentMode; }
    int GetLevel() const;
    int GetScore() const { return m_progress.m_currentScore; }
    int currentScore() const { return m_progress.m_currentScore; }
    void SetCurrentScore(int score) { m_progress.m_currentScore = score; }
    // The stored level stands at `level` until the next set-up or score.
    void SetLevel(int level) { m_progress.m_currentLevel = level; }

    // Privacy notice.
    void PrivacyPolicyAccept();
    void PrivacyPolicyOK();
    void PrivacyPolicyURL();

    // Outcomes of an attempt.
    void Score(int score);
    void Die();
    void trySetHighScore();
    int GetBestScore() const;
    void ResetScore();
    void ShowResultsScreen();
    void ContinueLevel();
    void ShowShareResults();
    void ShowNextLevelButton();
    void PlayfromResults();
    void ShowMessage(const std::string& messageData, int type);
    void LevelMode_ShowSuccess();
    // The results of a run that a death ended (modes whose scores do not end the attempt):
    // the run's points, the mode's best and the retry button.
    void ShowRunResults();
    // The pipes left of the level mode, 0 without one.
    int LevelMode_GetPipesLeft() const;
    // A run of a mode whose runs go on past a score is set up or in flight: the whole play
    // field is for flapping then, so no offer of the results stays on it.
    bool RunOn() const;

    // Rewards: the menu's reward offer, and the continue offered after a failure while a
    // rewarded video is loaded.
    void ShowReward();
    void OfferContinue();

    // Coins and the achievement bar.
    // The balance never leaves 0..INT_MAX: a gain past the top stops there, and a payment
    // larger than the balance (or negative) is refused whole and returns false.
    void AddCoins(int index, bool playSound);
    bool SpendCoins(int index);
    bool SubtractCoins(int count);
    void ResetCoins();
    int GetCurrentCoins() const { return m_wallet.Balance(); }
    const CoinWallet& wallet() const { return m_wallet; }
    void ClaimAchievement();
    int GetCurrentShopPrice() const;

    // Screens and presentation.
    void ShowHomeShop();
    void PlayFromHomeShop();
    // A screen stands in front of play (the home screen, the mode list, a shop screen or the
    // unlock presentation): a run that goes on by itself waits while it does.
    bool PlayIsCovered() const;
    void ShowShopFromAuto();
    // 0 opens the arcade of the maker's other games; other indices do nothing.
    void GameButtonCallback(int _getIndex);
    void Resume();
    void UpdateColor();
    // Camera background and cloud colours from colour codes without the "#" (RRGGBB or
    // RRGGBBAA); an empty code leaves its target as it is.
    void CamBkgColorSetByHexCode(const std::string& _hexCode, const std::string& _cloudsHexCode);
    // The pole modes' view: the camera stops its tweens and stands behind the character.
    void ResetCamera();
    // The score block of the play screen, which the level mode swells at a level's end.
    engine::ui::RectTransform* getScorePanelRect() const;

    // Modes and the mode-select list. Only the modes this build offers (a filled place of the
    // mode list) are ever entered; cycling passes the empty places by.
    // The play screen's mode button: goes to the next mode whatever it is given.
    void ChangeMode(int p_modeSelected);
    // The change-mode reward: the next mode, leaving the mode-select list as it is.
    void ChangeMode();
    // A mode-select entry: goes to `mode` the way ChangeMode(int) goes to the next one. A mode
    // this build does not offer is refused with a warning.
    void SelectMode(int mode);
    bool IsModeOffered(int mode) const;
    void ShowModeSelect();
    void CloseModeSelect();
    // The back key on the open list: closed as its close button does, the screen under it
    // left as it was. False when the list is not open.
    bool CloseModeSelectByBack();
    // The counter's caption by mode ("Highscore" or "LEVEL").
    void ResetModeText();
    // In the perspective mode only: shows its own street (true) or the street behind the shop
    // (false). Its next set-up brings its own street back.
    void FPSMode_setModeBlocks(bool _set);

    // Services.
    void ShowRewardedVideo();
    void AdCallbackhanler(engine::ShowResult result);
    void OpenLeaderboard();
    void OpenAchievements();

    // Sharing and link-outs of the menu and results buttons.
    // Shares a screenshot through ZFollowUsMgr, once the storage permission is answered.
    void SharePhoto();
    void ShareScreenshot() { ShareScreenshotWithText(""); }
    // Captures the screen and, once the file is written, shares it with `text` through the
    // share sheet; a share still waiting for its file is replaced.
    void ShareScreenshotWithText(const std::string& text);
    void ShareScreenshotRoutine();
    void RateUs();
    void LikeUs();
    void FollowUs();
    void MoreGames();

    // The controller's parts. The scene builder hands each one over whole, before the scene
    // starts; a part handed over again replaces the one before.
    const GameSceneWidgets& widgets() const { return m_widgets; }
    void SetWidgets(GameSceneWidgets widgets) { m_widgets = std::move(widgets); }
    const GameSceneSounds& sounds() const { return m_sounds; }
    void SetSounds(GameSceneSounds sounds) { m_sounds = std::move(sounds); }
    const PlayScreenLook& look() const { return m_look; }
    void SetLook(PlayScreenLook look) { m_look = std::move(look); }
    const ShopState& shop() const { return m_shop; }
    void SetShop(ShopState shop) { m_shop = std::move(shop); }
    const ModeSet& modes() const { return m_modes; }
    void SetModes(ModeSet modes) { m_modes = std::move(modes); }
    // Play's own counters and cadence: read here, changed by play (SetLevel, and the cadence
    // given whole for a test of its turn).
    const RunProgress& progress() const { return m_progress; }
    const AdvertCadence& adverts() const { return m_adverts; }
    void SetAdvertCadence(const AdvertCadence& adverts) { m_adverts = adverts; }

    // Skins. The worn skin is the shop's m_currentBird; a stored index outside the list wears
    // skin 0. Skins and agents share one index space of owned keys (BirdOwnership). Every purchase
    // pays and owns in one save of the store; the roulette's price, paid before its skin is
    // won, stays out of the store until the skin is accepted.
    const ShopBird* GetCurrentShopBird() const;
    int GetCurrentSelectedBird() const { return m_shop.m_currentBird; }
    // False once the price list is used up: every offer for coins hides.
    bool HasShopPrice() const;
    bool CanAffordShopPrice() const;
    // Whether a skin is left to own; the offers of one hide when none is.
    bool HasUnownedSkin() const;
    void UseBird(int count);
    void SetupBird();
    void BuyBird(int count);
    // False, with nothing paid or owned, when the balance is short of the price.
    bool ConfirmBirdPurchase(int count);
    bool PurchaseItem();
    void ConfirmCasinoPurchase(int count);
    void BuyBall(int count);
    // Offers one random unowned skin on the unlock screen; false when there is none to offer.
    bool UnlockNewItem();
    void ShowShopAvailable();
    void ShowUnlock();
    // Opens the skin shop's panel on its grid of skins.
    void ShowSkinShop();
    // Opens the skin shop's panel in gift mode, the gift box staged in front of the camera.
    void ShowGiftShop();
    // Opens the roulette panel; false (nothing shown) when no skin is left to win.
    bool ShowRoulette();
    // The back key on a shop screen: the unlock offer, the roulette or the skin shop in front
    // is closed as its own close button does (a paid spin or a turning gift stays). False when
    // no shop screen is up.
    bool CloseShopScreen();

private:
    // The mode played, there from the controller's start on.
    KVGamesceneInstance& ActiveMode() const { return *m_modes.m_scriptGamesceneInstance; }
    bool SceneDataComplete() const;
    // The privacy notice's answer to OK on an unticked box, besides the error sound.
    void ShakePrivacyBox();
    const std::string& ModeSaveName() const;
    std::string AttemptsKey() const;
    int ReadAttempts(engine::Prefs& prefs) const;
    void LoadFirstModeLevel(engine::Prefs& prefs);
    int ReadSkinIndex(engine::Prefs& prefs) const;
    void WriteCounter();
    // The counter's text: the balance over `price`.
    std::string CoinText(int price) const;
    void WriteCoinText(int price);
    void SetBar(float ratio, const engine::Color& color);
    void SetBarScale(float ratio);
    void SetBarColor(const engine::Color& color);
    // The balance over `price`, clamped to [0, 1]; full when there is no price.
    float FillRatio(int price) const;
    float AgentRatio() const;
    bool EveryAgentUnlocked() const;
    void SettleBar();
    void PulseMessage(float seconds);
    // Hides the message's holder `seconds` from now, instead of any hiding planned before.
    void HideMessageLater(float seconds);
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    void HandleBackKey();
    // Activates the scene object of `mode` and deactivates those of the other modes.
    void ActivateMode(int mode);
    int NextOfferedMode() const;
    // The common steps of every mode change up to the old mode's unload; gives the new mode.
    KVGamesceneInstance& SwitchMode(int mode);
    void WriteShopCoinText();
    void CountPurchase(int count);
    void PostCollectorAchievement();

    void WriteCoinPopup(const std::string& text);

    GAME_STATE m_eState = GAME_STATE::START;
    bool m_isInGame = true;
    bool m_isUnlocking = false;
    // Appended to the coin counter's text.
    std::string m_stringSuffix;
    CoinWallet m_wallet;
    GameSceneWidgets m_widgets;
    GameSceneSounds m_sounds;
    PlayScreenLook m_look;
    ShopState m_shop;
    ModeSet m_modes;
    RunProgress m_progress;
    AdvertCadence m_adverts;
    ScreenshotShare m_screenshot;
};
