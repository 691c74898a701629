// The play screen: one canvas over the stage with the coin counter, the level counter, the
// failure word, the notices, the success panel and the privacy notice, plus the pause overlay
// and the full-screen play area that takes the taps. The bottom strip of the canvas is left to
// the advert banner.
#include "app/PauseScene.h"
#include "app/ResultsScene.h"
#include "app/ZAudioMgr.h"
#include "app/ZButton.h"
#include "app/ZGameMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PlayArea.h"
#include "engine/ui/PressGuard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/CanvasPin.h"
#include "scene/Confetti.h"
#include "scene/ModeRoster.h"
#include "scene/Palette.h"
#include "scene/ResourcePaths.h"
#include "scene/SceneParts.h"
#include "scene/UiBuilder.h"
#include "ui/ZHeartbeatAnim.h"

#include <spdlog/spdlog.h>

#include <array>
#include <iterator>

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::Alignment;
namespace pal = palette;

constexpr int kPlaySortingOrder = 0;
// The success panel and the new-agent notice in front of it, behind the home screen (10).
constexpr int kResultsSortingOrder = 5;
constexpr int kNoticeSortingOrder = 6;
// In front of the home screen (10), behind the privacy notice.
constexpr int kCoinSortingOrder = 15;
constexpr int kPrivacySortingOrder = 20;
constexpr int kPauseSortingOrder = 30;
constexpr Vec2 kCentre = kCanvas * 0.5f;
// The lower sky, from the banner strip up to under the first-play hint: the failure word shows
// above its middle, clear of the hint and of the counters.
constexpr float kPlayFieldY = 330.f;
constexpr float kPlayFieldHeight = 460.f;
// The first-play hint and its caption, between the tries counter and the failure word.
constexpr Vec2 kHintAt{330.f, 800.f};
constexpr Vec2 kHintSize{260.f, 187.f};
// Where the "+n" of the last coin change shows: right of the coin counter, left of the pause
// button, above the level counter's caption.
constexpr Vec2 kCoinPopup{372.f, kTopRowY};
// The notice of a new agent is drawn large and shown at this scale; it pulses above it.
constexpr float kNoticeScale = 0.4f;
// World texts sort in front of the stage's art.
constexpr int kPopupSortingOrder = 100;
constexpr float kPopupDistance = 10.f;

// The play screen's texts stand over whatever the stage shows behind them: a dark rim keeps
// them legible, white clouds included.
constexpr float kOutlineWidth = 3.f;
constexpr float kCounterOutlineWidth = 5.f;

engine::ui::Text& Outlined(engine::ui::Text& text, float width = kOutlineWidth) {
    text.outlineColor = pal::kTextOutline;
    text.outlineWidth = width;
    return text;
}

GameObject& StretchedGroup(UiBuilder& ui, GameObject& parent, const std::string& name) {
    engine::ui::RectTransform& rect = ui.Group(parent, name, kCentre, kCanvas);
    rect.Stretch();
    return rect.gameObject();
}

// Coins: balance / price over a fill bar whose horizontal scale is the fill ratio. The counter
// has a canvas of its own in front of the home screen, so the balance shows while shopping.
void BuildCoinCounter(UiBuilder& ui, GameObject& root, GameSceneParts& game) {
    GameObject& layer = ui.Canvas("coinCounterLayer", kCoinSortingOrder, &root);
    GameObject& counter =
        ui.Group(layer, "coinCounter", {190.f, kTopRowY}, {340.f, 88.f}).gameObject();
    ui.Picture(counter, "coinCounterBack", sprites::kPill, {170.f, 44.f}, {340.f, 88.f},
               pal::kGlassDark);
    ui.Picture(counter, "coinBarBack", sprites::kBar, {198.f, 24.f}, {220.f, 20.f},
               Color(0.f, 0.f, 0.f, 0.3f));
    engine::ui::Image& bar =
        ui.Picture(counter, "objectFullBar", sprites::kBar, {0.f, 0.f}, {216.f, 16.f}, pal::kSun);
    engine::ui::RectTransform& barRect =
        *bar.gameObject().GetComponent<engine::ui::RectTransform>();
    barRect.pivot = {0.f, 0.5f};
    barRect.SetAnchoredPosition({90.f, 24.f});
    bar.gameObject().transform().SetLocalScale({0.f, 1.f, 1.f});
    game.widgets.m_objectFullBar = &bar.gameObject();
    ui.Picture(counter, "coinIcon", sprites::kCoin, {44.f, 44.f}, {70.f, 70.f});
    game.widgets.m_textHit = &ui.Label(counter, "textHit", "0/0", {198.f, 58.f}, {230.f, 36.f}, 30);
}

// The "+n" of the last coin change: world texts that stay beside the coin counter.
void BuildCoinPopups(engine::Host& host, GameSceneParts& game) {
    const auto popup = [&host](const std::string& name, Vec2 at, const Color& color, int order) {
        GameObject& object = host.scene().CreateObject(name);
        auto& text = object.AddComponent<engine::TextMesh>();
        text.characterSize = 40.f;
        text.anchor = engine::ui::Alignment::MiddleLeft;
        text.alignment = engine::Font::Align::Left;
        text.SetColor(color);
        text.sortingOrder = order;
        auto& pin = object.AddComponent<CanvasPin>();
        pin.canvasPoint = at;
        pin.distance = kPopupDistance;
        return &text;
    };
    game.widgets.m_textMeshCoinShadow = popup("textMeshCoinShadow", kCoinPopup + Vec2(3.f, -3.f),
                                              pal::kTextShadow, kPopupSortingOrder);
    game.widgets.m_textMeshCoin =
        popup("textMeshCoin", kCoinPopup, pal::kSun, kPopupSortingOrder + 1);
}

void BuildHomeButton(UiBuilder& ui, GameObject& root, GameSceneParts& game) {
    engine::ui::Button& home =
        ui.PictureButton(root, "btn_home", sprites::kButtonHome, {650.f, kTopRowY}, {100.f, 100.f},
                         [] { GameScene::instance->ShowHomeShop(); });
    game.widgets.m_listButtons = {&home.gameObject()};
}

// The swing speed of the barriers, under the home button; the barriers show it.
void BuildSpeedLabel(UiBuilder& ui, GameObject& root, PlayScreenParts& parts) {
    GameObject& panel = ui.Group(root, "speedPanel", {640.f, 1128.f}, {140.f, 48.f}).gameObject();
    ui.Picture(panel, "speedBack", sprites::kPillSmall, {70.f, 24.f}, {140.f, 48.f},
               pal::kGlassDark);
    ui.Picture(panel, "speedIcon", sprites::kIconSpeed, {26.f, 24.f}, {38.f, 38.f});
    parts.speedLabel = &ui.Label(panel, "textSpeed", "", {84.f, 24.f}, {90.f, 40.f}, 26);
    parts.speedPanel = &panel;
    panel.SetActive(false);
}

// The level counter in big white figures over a shadow copy, its caption, label and tries, in
// two groups the shops hide while they are open.
void BuildScoreBlock(UiBuilder& ui, GameObject& root, GameSceneParts& game) {
    constexpr int kScoreFont = 150;
    constexpr Vec2 kScoreAt{360.f, 1056.f};
    constexpr Vec2 kScoreBox{600.f, 170.f};
    constexpr float kSwellPivotY = 1100.f;
    const Vec2 drop = Vec2(1.f, -1.f) * (UiBuilder::kShadowDrop * kScoreFont);
    GameObject& score = StretchedGroup(ui, root, "rootUIScore");
    // The level mode swells the block at a level's end: about the middle of counter and
    // caption, so that the caption stays under the top row.
    score.GetComponent<engine::ui::RectTransform>()->pivot = {0.5f, kSwellPivotY / kCanvas.y};
    game.widgets.m_textLevel =
        &Outlined(ui.Label(score, "textLevel", "Level", {360.f, 1150.f}, {400.f, 50.f}, 40));
    game.widgets.m_textScoreShadow = &ui.Label(score, "textScoreShadow", "0", kScoreAt + drop,
                                               kScoreBox, kScoreFont, pal::kTextShadow);
    game.widgets.m_textScore = &Outlined(
        ui.Label(score, "textScore", "0", kScoreAt, kScoreBox, kScoreFont), kCounterOutlineWidth);
    GameObject& best = StretchedGroup(ui, root, "rootUIBestScore");
    game.widgets.m_textBest =
        &Outlined(ui.Label(best, "textBest", "JUMPS", {360.f, 966.f}, {400.f, 50.f}, 44));
    ui.Picture(best, "triesBack", sprites::kPillSmall, {360.f, 918.f}, {190.f, 42.f},
               pal::kGlassDark);
    game.widgets.m_textTries2 = &ui.Label(best, "textTries2", "0 TRIES", {360.f, 918.f},
                                          {300.f, 40.f}, 28, pal::kGoldLight);
    game.widgets.m_rootUIScore = &score;
    game.widgets.m_rootUIBestScore = &best;
}

// A hidden notice: a coloured pill with an icon and a line of text.
GameObject& BuildNotice(UiBuilder& ui, GameObject& root, const std::string& name,
                        const std::string& icon, const std::string& text, const Color& color) {
    GameObject& notice = ui.Group(root, name, {360.f, 800.f}, {480.f, 96.f}).gameObject();
    ui.Picture(notice, name + "Back", sprites::kPill, {240.f, 48.f}, {480.f, 96.f}, color);
    ui.Picture(notice, name + "Icon", icon, {56.f, 48.f}, {72.f, 72.f});
    ui.Label(notice, name + "Text", text, {270.f, 48.f}, {360.f, 60.f}, 34);
    notice.SetActive(false);
    return notice;
}

// The failure word and the notices.
void BuildMessages(UiBuilder& ui, GameObject& root, GameSceneParts& game) {
    // The controller puts the failure word back above the middle of its parent at every set-up;
    // the parent is the lower sky, so the word shows under the hint and the counters.
    GameObject& field =
        ui.Group(root, "playField", {kCentre.x, kPlayFieldY}, {kCanvas.x, kPlayFieldHeight})
            .gameObject();
    engine::ui::RectTransform& miss = ui.Group(field, "objectMiss", {0.f, 0.f}, {700.f, 140.f});
    miss.anchorMin = miss.anchorMax = Vec2(0.5f);
    miss.SetAnchoredPosition({0.f, 232.39f});
    game.widgets.m_objectMiss = &miss.gameObject();
    game.widgets.m_textMiss = &Outlined(
        ui.Label(miss.gameObject(), "textMiss", "", {350.f, 70.f}, {700.f, 140.f}, 120, pal::kRed),
        kCounterOutlineWidth);
    miss.gameObject().SetActive(false);

    game.widgets.m_objectEarned =
        &BuildNotice(ui, root, "objectEarned", sprites::kIconCoins, "COINS EARNED!", pal::kGreen);
    game.widgets.m_objectNoInternet = &BuildNotice(
        ui, root, "objectNoInternet", sprites::kIconNoInternet, "NO INTERNET", pal::kRed);
    // The watch-video notice is a button: a rewarded video buys a continue.
    GameObject& video =
        BuildNotice(ui, root, "objectWatchVideo", sprites::kIconVideo, "CONTINUE", pal::kBlue);
    ui.Group(video, "btn_watchvideo", {240.f, 48.f}, {480.f, 96.f})
        .gameObject()
        .AddComponent<engine::ui::Button>()
        .onClick.AddListener([] { GameScene::instance->ShowRewardedVideo(); });
    game.widgets.m_objectWatchVideo = &video;
    // Notices a continue puts right: the success line and the goal marker go, the hint to jump
    // on comes (the obstacles hide it when the next attempt starts).
    game.widgets.m_objectSuccess =
        &BuildNotice(ui, root, "objectSuccess", sprites::kStar, "GREAT JUMP!", pal::kGreen);
    game.widgets.m_objectTarget =
        &BuildNotice(ui, root, "objectTarget", sprites::kTrophy, "REACH THE FLAG", pal::kOrange);
    game.widgets.m_objectTutorial =
        &BuildNotice(ui, root, "objectTutorial", sprites::kHintTap, "TAP TO JUMP ON", pal::kBlue);
}

// The picture telling that a new agent can be bought, in front of the success panel.
// It has the band above the advert banner and under the results' reward offer to itself, even
// at the top of its pulse, clear of the failure word and the continue offer.
void BuildNewAgentNotice(UiBuilder& ui, GameSceneParts& game) {
    constexpr Vec2 kNoticeBox{757.f, 530.f};
    GameObject& layer = ui.Canvas("newAgentLayer", kNoticeSortingOrder);
    engine::ui::Image& notice =
        ui.Picture(layer, "rendererTutorial", sprites::kNoticeNewAgent, {360.f, 222.f}, kNoticeBox);
    ui.ShadowedLabel(notice.gameObject(), "textNewAgent", "NEW AGENT!", {kNoticeBox.x * 0.5f, 60.f},
                     {kNoticeBox.x, 120.f}, 96);
    notice.gameObject().transform().SetLocalScale(Vec3(kNoticeScale));
    notice.gameObject().AddComponent<engine::ui::PressGuard>();
    notice.gameObject().SetActive(false);
    game.widgets.m_rendererTutorial = &notice;
    game.look.m_spriteNewAvailable = ui.Sprite(sprites::kNoticeNewAgent);
}

// The first-play hint the jump obstacles show and hide, with the caption of its picture.
engine::ui::Image& BuildTapHint(UiBuilder& ui, GameObject& root, PlayScreenParts& parts) {
    engine::ui::Image& hint =
        ui.Picture(root, "tutorialHint", sprites::kHintTap, kHintAt, kHintSize);
    parts.obstacleHintCaption =
        &ui.ShadowedLabel(hint.gameObject(), "textTutorialHint", "TAP TO JUMP",
                          {kHintSize.x * 0.5f, -20.f}, {560.f, 60.f}, 40);
    parts.obstacleHintShadow =
        hint.gameObject().FindChild("textTutorialHintShadow")->GetComponent<engine::ui::Text>();
    hint.gameObject().SetActive(false);
    return hint;
}

// The success panel, a results panel of its own in front of the play screen: a card under a
// trophy with the level reached and the tries it took, sharing, the next level, and the way
// home. The application manager hides it with its other panels.
void BuildSuccessPanel(UiBuilder& ui, engine::Host& host, GameSceneParts& game) {
    GameObject& panel = ui.Canvas("objectShareResults", kResultsSortingOrder);
    panel.AddComponent<engine::ui::PressGuard>();
    ResultsScene& results = panel.AddComponent<ResultsScene>();
    ui.Backdrop(panel, "resultsDim", pal::kDim);
    ui.Picture(panel, "resultsCard", sprites::kCardResults, {360.f, 680.f}, {600.f, 640.f});
    game.widgets.m_objectSuccessParticles = &BuildConfetti(ui, panel, "objectSuccessParticles");
    ui.Picture(panel, "resultsTrophy", sprites::kTrophy, {360.f, 960.f}, {260.f, 260.f});
    game.widgets.m_textResultsScore =
        &ui.Label(panel, "textResultsScore", "", {360.f, 760.f}, {560.f, 100.f}, 80, pal::kInk);
    game.widgets.m_textResultsDesc =
        &ui.Label(panel, "textResultsDesc", "", {360.f, 670.f}, {560.f, 56.f}, 40, pal::kInkSoft);
    engine::ui::Button& share =
        ui.PictureButton(panel, "btn_share", sprites::kButtonShare, {210.f, 500.f}, {240.f, 110.f},
                         [] { GameScene::instance->ShareScreenshot(); });
    share.gameObject().AddComponent<ZButton>();
    ui.Label(share.gameObject(), "btn_shareCaption", "SHARE", {146.f, 60.f}, {150.f, 60.f}, 36);
    GameObject& next =
        ui.Group(panel, "objectShareResultsNextLevel", {475.f, 500.f}, {250.f, 110.f}).gameObject();
    ui.CaptionButton(next, "btn_nextlevel", sprites::kButtonGreen, "NEXT", {125.f, 55.f},
                     {250.f, 110.f}, [] { GameScene::instance->PlayfromResults(); })
        .gameObject()
        .AddComponent<ZButton>();
    auto& beat = next.AddComponent<ZHeartbeatAnim>();
    beat.scaleUp = 1.08f;
    beat.timeScale = 0.15f;
    beat.timeHeartbeat = 0.9f;
    // The results panel's play button leads home: the panel hides itself through the
    // application manager, and the controller opens the home screen.
    ui.PictureButton(panel, "btn_play", sprites::kButtonHome, {360.f, 300.f}, {110.f, 110.f},
                     [] { GameScene::instance->ShowHomeShop(); })
        .gameObject()
        .AddComponent<ZButton>();
    if (auto* mgr = host.scene().FindObjectOfType<ZGameMgr>(true)) {
        mgr->AddScene(&results);
    }
    game.widgets.m_objectShareResults = &panel;
    game.widgets.m_objectShareResultsNextLevel = &next;
    panel.SetActive(false);
}

// The privacy notice of a first start, in front of every screen: a tick box, an OK button that
// only lets the player on once it is ticked, and a link to the policy.
void BuildPrivacyPanel(UiBuilder& ui, GameObject& root, GameSceneParts& game) {
    GameObject& panel = ui.Canvas("objectPrivacyPolicy", kPrivacySortingOrder, &root);
    panel.AddComponent<engine::ui::PressGuard>();
    ui.Backdrop(panel, "privacyDim", pal::kDim);
    ui.Picture(panel, "privacyCard", sprites::kCardPrivacy, {360.f, 660.f}, {640.f, 800.f});
    ui.Picture(panel, "privacyIcon", sprites::kIconShield, {360.f, 970.f}, {120.f, 120.f});
    ui.Label(panel, "privacyTitle", "YOUR PRIVACY", {360.f, 870.f}, {560.f, 64.f}, 50, pal::kInk);
    ui.Label(panel, "privacyText",
             "Tumbleroost keeps your progress on this device and shows adverts. Please read "
             "our privacy policy and accept it to play.",
             {360.f, 750.f}, {540.f, 170.f}, 30, pal::kInkSoft);
    engine::ui::Text& link = ui.Label(panel, "btn_privacy_url", "Read the Privacy Policy",
                                      {360.f, 630.f}, {520.f, 60.f}, 32, pal::kBlue);
    link.gameObject().AddComponent<engine::ui::Button>().onClick.AddListener(
        [] { GameScene::instance->PrivacyPolicyURL(); });

    GameObject& accept =
        ui.Group(panel, "btn_privacy_accept", {360.f, 530.f}, {520.f, 90.f}).gameObject();
    accept.AddComponent<engine::ui::Button>().onClick.AddListener(
        [] { GameScene::instance->PrivacyPolicyAccept(); });
    game.widgets.m_objectPrivacyPolicyAccept = &ui.Picture(
        accept, "objectPrivacyPolicyAccept", sprites::kCheckOff, {45.f, 45.f}, {76.f, 76.f});
    ui.Label(accept, "privacyAcceptText", "I have read and accept it", {300.f, 45.f}, {420.f, 60.f},
             32, pal::kInk, Alignment::MiddleLeft);
    game.look.m_spritePrivacyPolicyAccept = ui.Sprite(sprites::kCheckOn);
    game.look.m_spritePrivacyPolicyNotSelected = ui.Sprite(sprites::kCheckOff);

    engine::ui::Button& ok = ui.CaptionButton(panel, "objectPrivacyPolicyOK", sprites::kButtonGreen,
                                              "OK", {360.f, 380.f}, {300.f, 110.f},
                                              [] { GameScene::instance->PrivacyPolicyOK(); });
    game.widgets.m_objectPrivacyPolicyOK = ok.gameObject().GetComponent<engine::ui::Image>();
    game.widgets.m_objectPrivacyPolicy = &panel;
    game.look.m_privacyPolicyURL = kPrivacyPolicyUrl;
    panel.SetActive(false);
}

// The pause overlay: a panel of the application manager, which hides it at start. Its resume
// button gives way to the count-in before play goes on.
void BuildPauseOverlay(UiBuilder& ui, engine::Host& host, GameObject& main) {
    GameObject& overlay = ui.Canvas("PauseScene", kPauseSortingOrder);
    PauseScene& panel = overlay.AddComponent<PauseScene>();
    ui.Backdrop(overlay, "pauseDim", pal::kDim);
    GameObject& menu = StretchedGroup(ui, overlay, "pauseMenu");
    ui.ShadowedLabel(menu, "textPaused", "PAUSED", {360.f, 760.f}, {600.f, 110.f}, 90);
    const auto click = SoundAt(host, sounds::kButton);
    ui.PictureButton(menu, "btn_resume", sprites::kButtonPlay, {360.f, 560.f}, {380.f, 130.f},
                     [click] {
                         ZAudioMgr::Instance()->PlaySFX(click);
                         ZGameMgr::instance->ResumeAfterCountIn();
                     });
    engine::ui::Text& countIn =
        ui.Label(overlay, "textCountIn", "", {360.f, 680.f}, {400.f, 300.f}, 240, pal::kSun);
    countIn.gameObject().SetActive(false);
    // A run's own pause, left of the home button.
    GameObject& pause =
        ui.PictureButton(main, "btn_pause", sprites::kButtonPause, {540.f, kTopRowY},
                         {100.f, 100.f}, [] { ZGameMgr::instance->Pause(); })
            .gameObject();
    pause.SetActive(false);
    if (auto* mgr = host.scene().FindObjectOfType<ZGameMgr>(true)) {
        mgr->m_pauseObject = &overlay;
        mgr->m_pauseMenu = &menu;
        mgr->m_textCountIn = &countIn;
        mgr->m_pauseButton = &pause;
        mgr->AddScene(&panel);
    } else {
        spdlog::error("PlayScreen: no application manager to take the pause overlay");
    }
    overlay.SetActive(false);
}

void SetColours(GameSceneParts& game) {
    game.look.m_colorTextSuccess = pal::kWhite;
    game.look.m_colorTextCorrect = pal::kGoldLight;
    game.look.m_colorTextMiss = pal::kRed;
    game.look.m_colorScore = pal::Hex(0xFFF4C2);
    game.look.m_listMessageColors = {pal::kRed, pal::kSun, pal::kGreen, pal::kSkyBlue};
    game.look.m_listColorBG.assign(std::begin(pal::kSkies), std::end(pal::kSkies));
    game.look.m_colorFullBarYellow = pal::kSun;
    game.look.m_colorFullBarGain = pal::kGreenLight;
    game.look.m_colorFullBarFull = pal::kGreen;
    game.look.m_colorCOinYellow = pal::kGold;
}

void SetTuning(GameSceneParts& game) {
    game.modes.m_listModes = ModeTitles();
    game.shop.m_listPrices = {100,  200,  300,  400,  500,  600,  800,  1000,
                              1200, 1400, 1600, 1800, 2000, 2250, 2500, 2750,
                              3000, 3500, 4000, 4500, 5000, 6000, 7000, 8000};
    // One entry per achievement level; z is the coins paid for reaching it.
    game.shop.m_listAchievementTuning.clear();
    constexpr float kRewards[] = {0.f,   20.f,  30.f,  40.f,  50.f,  75.f,
                                  100.f, 125.f, 150.f, 200.f, 250.f, 300.f};
    for (size_t level = 0; level < std::size(kRewards); ++level) {
        game.shop.m_listAchievementTuning.emplace_back(float(level), 10.f * float(level),
                                                       kRewards[level]);
    }
}

GameSceneSounds Sounds(engine::Host& host) {
    return {.m_audioButton = SoundAt(host, sounds::kButton),
            .m_audioConfirm = SoundAt(host, sounds::kConfirm),
            .m_audioError = SoundAt(host, sounds::kError),
            .m_audioDie = SoundAt(host, sounds::kDie),
            .m_audioScore = SoundAt(host, sounds::kScore),
            .m_audioReward = SoundAt(host, sounds::kReward),
            .m_audioSuccess = SoundAt(host, sounds::kSuccess),
            .m_audioCoin = SoundAt(host, sounds::kCoin),
            .m_audioAddCoinGain = SoundAt(host, sounds::kCoinGain),
            .m_audioAddCoinFull = SoundAt(host, sounds::kCoinFull),
            .m_audioLevelFinished = SoundAt(host, sounds::kApplause)};
}

}  // namespace

PlayScreenParts BuildPlayScreen(engine::Host& host, GameSceneParts& game) {
    UiBuilder ui(host);
    PlayScreenParts parts;
    parts.playArea = &host.scene().CreateObject("playArea").AddComponent<engine::ui::PlayArea>();

    GameObject& root = ui.Canvas("GameScene", kPlaySortingOrder);
    BuildCoinCounter(ui, root, game);
    // The controls of play, hidden while a shop or the mode-select list is open.
    GameObject& main = StretchedGroup(ui, root, "rootMain");
    game.widgets.m_rootMain = &main;
    BuildHomeButton(ui, main, game);
    BuildSpeedLabel(ui, main, parts);
    BuildScoreBlock(ui, root, game);
    parts.obstacleHint = &BuildTapHint(ui, main, parts);
    // Behind the messages and notices: the continue offered with the results is in front.
    BuildRunResultsPanel(host, root, game);
    BuildMessages(ui, root, game);
    parts.continueHint = game.widgets.m_objectTutorial;
    BuildSuccessPanel(ui, host, game);
    BuildNewAgentNotice(ui, game);
    BuildPrivacyPanel(ui, root, game);
    BuildPauseOverlay(ui, host, main);
    BuildCoinPopups(host, game);

    SetColours(game);
    SetTuning(game);
    game.sounds = Sounds(host);
    return parts;
}

}  // namespace scene
