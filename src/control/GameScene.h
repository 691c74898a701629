#pragma once

#include "control/CoinWallet.h"
#include "control/GAME_STATE.h"
#include "control/GameSceneWidgets.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/StateReporter.h"
#include "engine/services/AdNetwork.h"
#include "shop/AgentBird.h"
#include "shop/ShopBird.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Prefs;
class Sprite;
class SpriteRenderer;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine

class KVGamesceneInstance;

// The one controller of play: game state, the modes and the active one, the level and tries
// counters, coins and the achievement bar, the interstitial cadence, and the widgets of the
// play screen (GameSceneWidgets). Taps reach it from the play area and go on to the active mode;
// the mode reports back a success with Score() or a failure with Die().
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
    int GetMode() const { return m_currentMode; }
    int GetCurrentMode() const { return m_currentMode; }
    int GetLevel() const;
    int GetScore() const { return m_currentScore; }
    int currentScore() const { return m_currentScore; }
    void SetCurrentScore(int score) { m_currentScore = score; }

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

    // The scene's widgets and objects: the scene builder fills them in through widgets()
    // before the scene starts; the other pieces of the game read them through it.
    GameSceneWidgets& widgets() { return m_widgets; }
    const GameSceneWidgets& widgets() const { return m_widgets; }

    // Game state.
    std::vector<KVGamesceneInstance*> m_listGamesceneInstance;
    KVGamesceneInstance* m_scriptGamesceneInstance = nullptr;
    int m_currentMode = 0;
    std::vector<std::string> m_listModes;
    int m_currentLevel = 0;
    int m_currentScore = 0;
    int m_currentAttempts = 0;
    float m_previousAttempts = 0.f;
    int m_currentPurchaseCount = 0;
    int m_currentBird = 0;
    int m_currentAchievementLevel = 0;
    int m_currentAchievementLevelCount = 0;
    int m_currentAds = 0;
    float m_currentAdsTime = 0.f;
    bool m_isAtMenu = false;
    std::string m_stringSuffix;

    // The play screen's colours.
    engine::Color m_colorTextSuccess{1.f};
    engine::Color m_colorTextCorrect{1.f};
    engine::Color m_colorTextMiss{1.f};
    engine::Color m_colorScore{1.f};
    std::vector<engine::Color> m_listMessageColors;
    std::vector<engine::Color> m_listColorBG;

    // Privacy panel.
    std::shared_ptr<engine::Sprite> m_spritePrivacyPolicyAccept;
    std::shared_ptr<engine::Sprite> m_spritePrivacyPolicyNotSelected;
    std::string m_privacyPolicyURL;

    // Coin bar.
    engine::Color m_colorFullBarYellow{1.f};
    engine::Color m_colorFullBarGain{1.f};
    engine::Color m_colorFullBarFull{1.f};
    engine::Color m_colorCOinYellow{1.f};
    std::shared_ptr<engine::Sprite> m_spriteNewAvailable;
    std::vector<engine::Vec3> m_listAchievementTuning;
    std::vector<int> m_listPrices;

    std::vector<AgentBird> m_listAgents;

    // Skins. The worn skin is m_currentBird; a stored index outside the list wears skin 0.
    // Skins and agents share one index space of owned keys (BirdOwnership). Every purchase
    // pays and owns in one save of the store; the roulette's price, paid before its skin is
    // won, stays out of the store until the skin is accepted.
    const ShopBird* GetCurrentShopBird() const;
    int GetCurrentSelectedBird() const { return m_currentBird; }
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
    std::vector<ShopBird> m_listShopBirds;
    std::vector<int> m_listToRandomUnlock;
    std::vector<int> m_listItemsToUnlock;
    std::shared_ptr<engine::AudioClip> m_audioThrow;
    // The achievement posted once more than 14 skins are owned.
    std::string m_achievementCollector;

    // The pole modes' flight: the flight preset (scene data, never changed by code), the pole
    // multiplier colours and the level mode.
    int m_birdType = 0;
    std::vector<engine::Color> m_listTextMultiplierColor;
    KVGamesceneInstance* m_scriptLevelMode = nullptr;

    // Screenshot share.
    std::string m_screenshotText;
    std::string m_screenshotPath;

    // Sounds.
    std::shared_ptr<engine::AudioClip> m_audioButton;
    std::shared_ptr<engine::AudioClip> m_audioConfirm;
    std::shared_ptr<engine::AudioClip> m_audioError;
    std::shared_ptr<engine::AudioClip> m_audioDie;
    std::shared_ptr<engine::AudioClip> m_audioScore;
    std::shared_ptr<engine::AudioClip> m_audioReward;
    std::shared_ptr<engine::AudioClip> m_audioSuccess;
    std::shared_ptr<engine::AudioClip> m_audioCoin;
    std::shared_ptr<engine::AudioClip> m_audioAddCoinGain;
    std::shared_ptr<engine::AudioClip> m_audioAddCoinFull;
    std::shared_ptr<engine::AudioClip> m_audioLevelFinished;

private:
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
    CoinWallet m_wallet;
    GameSceneWidgets m_widgets;
    engine::RoutineHandle m_screenshotCheck;
};
