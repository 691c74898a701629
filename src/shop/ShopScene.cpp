/*
 * Runs the skin shop's panel in two modes that SetupScene switches between: a grid of skins, and a
 * gift box that reveals a newly bought one. UnlockNow pays for the gift and saves it first; Turn
 * and AfterTurn then call each other until unlockCount is used up, and Charge, Explode and Unlock
 * follow, each started by the tween or delay before it. boxObject, m_giftPosition and
 * m_isGiftRunning carry the reveal across those callbacks. Ownership is read from the prefs
 * wherever it is needed, so the grid and the gift order work from the same record.
 */
#include "shop/ShopScene.h"

#include "app/PrefsKeys.h"
#include "app/ZAudioMgr.h"
#include "app/ZSettingsMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "shop/BirdOwnership.h"
#include "ui/Widgets.h"

#include <spdlog/spdlog.h>

#include <algorithm>

ShopScene* ShopScene::instance = nullptr;

namespace {

const engine::Color kRareYellow{1.f, 0.9216f, 0.0157f, 1.f};
const engine::Color kEpicMagenta{1.f, 0.f, 1.f, 1.f};
const engine::Color kPlainWhite{1.f};

// The grid rises into place from this far below.
constexpr float kGridRise = 60.f;
constexpr float kGridRiseTime = 0.3f;
// The gift caption breathes between its size and this much larger.
constexpr float kCaptionPulse = 1.1f;
constexpr float kCaptionPulseTime = 1.f;
constexpr float kBoxScale = 120.f;
// Quarter turns of the gift box, fewer for the rarer skins; the last few turn slower.
constexpr int kEpicFrom = 20;
constexpr int kRareFrom = 12;
constexpr int kSlowTurns = 4;
constexpr float kFastTurn = 0.12f;
constexpr float kSlowTurn = 0.2f;
constexpr float kFirstPause = 0.001f;
constexpr float kPauseGrowth = 0.005f;
constexpr float kSwell = 20.f;
constexpr float kSwellTime = 0.2f;
constexpr float kSwellRest = 0.15f;
constexpr float kChargeSquash = 50.f;
constexpr float kChargeTime = 2.f;
constexpr float kRock = 10.f;
constexpr float kRockTime = 0.04f;
constexpr float kBurst = 200.f;
constexpr float kBurstTime = 0.2f;
constexpr float kFlashAfter = 0.2f;
constexpr float kFlashTime = 0.1f;
constexpr float kCoinBarRefresh = 1.f;

// The bounds go by the skin's index: skin 25 gets 13 quarter turns, skin 12 gets 14 and skin 11
// gets 15.
int TurnsFor(int skin) {
    return skin >= kEpicFrom ? 13 : skin >= kRareFrom ? 14 : 15;
}

// Derives the rarity from the index, while the grid's label uses ShopBird::rarity. The two have to
// agree, or the particle burst would not match the label shown after it.
int RarityOfGift(int skin) {
    return skin >= kEpicFrom ? 2 : skin >= kRareFrom ? 1 : 0;
}

// Emitted on top of the particle system's own Play, so the 0 of a common skin adds nothing to it.
int ExtraParticles(int rarity) {
    return rarity == 2 ? 200 : rarity == 1 ? 100 : 0;
}

using widgets::SetText;
using widgets::Show;

}  // namespace

void ShopScene::OnCreate() {
    instance = this;
    // This first read applies the key's own rule. SetupScene reads the value again through
    // ReadGiftPosition, which also bounds it by the length of the gift order.
    currentUnlockedBird = prefskeys::ReadInt(host().prefs(), prefskeys::kCurrentUnlockedBird);
    if (m_objectShopContainer) {
        if (auto* rect = m_objectShopContainer->GetComponent<engine::ui::RectTransform>()) {
            // Keeps the grid's resting place before a tween moves it; SetupScene shifts the
            // container down and has to know where to bring it back.
            m_NormalShopListPos = rect->anchoredPosition();
        }
    }
}

void ShopScene::OnDestroy() {
    // Cleared just when it still points at this panel, so a panel created later keeps its own
    // registration.
    if (instance == this) {
        instance = nullptr;
    }
}

void ShopScene::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    ZAudioMgr::Instance()->PlaySFX(clip);
}

void ShopScene::SetupScene(bool p_isUnlock) {
    GameScene& game = *GameScene::instance;
    engine::Tweens& tweens = host().tweens();
    // Has to run before the offers and the unlock button are decided, because NextGiftPosition
    // starts its search from currentUnlockedBird.
    ReadGiftPosition();
    // The caption may still be in gift mode's endless pulse, so its size is restored and its tween
    // cancelled; otherwise the pulse would go on in list mode.
    if (m_textName) {
        m_textName->gameObject().transform().SetLocalScale(engine::Vec3(1.f));
        tweens.Cancel(m_textName->gameObject());
    }
    if (m_objectScroll) {
        // Skins 0 to 11 open the grid at position 1, skin 12 and later ones at 0. Stopping the
        // movement first keeps a leftover fling from carrying the view off that page.
        const bool secondPage = game.GetCurrentSelectedBird() >= kSkinsPerPage;
        m_objectScroll->StopMovement();
        m_objectScroll->SetVerticalNormalizedPosition(secondPage ? 0.f : 1.f);
    }
    SetText(m_textButtonPrice, std::to_string(game.GetCurrentShopPrice()));
    Show(m_objectFlash, false);
    RefreshButtons();
    if (p_isUnlock) {
        Show(m_objectButtonUnlock, false);
        ShowOffers();
        Show(m_objectShopContainer, true);
        if (m_objectShopContainer) {
            // Drops a rise still under way from an earlier opening, so it cannot pull against the
            // new one, which starts 60 below the stored place.
            tweens.Cancel(*m_objectShopContainer);
            const engine::Vec3 place(m_NormalShopListPos, 0.f);
            m_objectShopContainer->transform().SetLocalPosition(place -
                                                                engine::Vec3(0.f, kGridRise, 0.f));
            tweens.MoveLocal(*m_objectShopContainer, place, kGridRiseTime)
                .SetEase(engine::Ease::OutCubic);
        }
        game.FPSMode_setModeBlocks(false);
    } else {
        Show(m_objectButton, false);
        Show(m_objectRoulette, false);
        Show(m_objectButtonUnlock, game.HasShopPrice() && NextGiftPosition() >= 0);
        Show(m_objectShopContainer, false);
        // RefreshButtons has just labelled the worn skin's rarity. Gift mode blanks it, so that it
        // is not taken for the gift's.
        SetRarity(0);
        if (m_textName) {
            m_textName->SetText("UNLOCK\nNEW GIFT!");
            engine::GameObject& caption = m_textName->gameObject();
            caption.transform().SetLocalScale(engine::Vec3(1.f));
            tweens.Scale(caption, engine::Vec3(kCaptionPulse), kCaptionPulseTime)
                .SetLoops(-1, engine::LoopType::PingPong)
                .SetEase(engine::Ease::InOutCubic);
            caption.SetActive(true);
        }
        boxObject = game.widgets().m_objectBox;
        if (boxObject) {
            // The box keeps the scale and angles of the last reveal. The later steps add to
            // whatever scale they find, so without this reset the next gift would start from the
            // burst size.
            tweens.Cancel(*boxObject);
            boxObject->transform().SetLocalEulerAngles(engine::Vec3(0.f));
            boxObject->transform().SetLocalScale(engine::Vec3(kBoxScale));
        }
        PlaySound(m_audioFall);
    }
    Show(game.widgets().m_rootUIScore, false);
    Show(game.widgets().m_rootUIBestScore, false);
    Show(game.widgets().m_rootMain, false);
}

// The gift and roulette offers of list mode; each hides at the end of its list.
void ShopScene::ShowOffers() {
    const GameScene& game = *GameScene::instance;
    Show(m_objectButton, game.HasShopPrice() && NextGiftPosition() >= 0);
    Show(m_objectRoulette, game.HasShopPrice() && game.HasUnownedSkin());
}

void ShopScene::RefreshButtons() {
    const GameScene& game = *GameScene::instance;
    const BirdOwnership owned(host().prefs());
    // Buttons and skins are paired by index. The shorter list sets the limit, and surplus entries
    // of the longer one are left as they are.
    const int count = std::min(int(m_listButtons.size()), int(game.shop().m_listShopBirds.size()));
    for (int n = 0; n < count; ++n) {
        const ZShopButton& button = m_listButtons[n];
        const bool bought = owned.IsOwned(n);
        if (button.m_imageButtonOverlay) {
            button.m_imageButtonOverlay->gameObject().SetActive(!bought);
        }
        if (button.m_textLabel) {
            button.m_textLabel->gameObject().SetActive(!bought);
        }
        if (button.m_imageButtonImage) {
            button.m_imageButtonImage->sprite = bought ? m_spriteUnlocked : m_spriteLocked;
            // A skin has to be owned to count as worn. m_colorNotbought tints all the other
            // buttons, owned or locked; the sprite is what tells those two apart.
            const bool worn = bought && n == game.GetCurrentSelectedBird();
            button.m_imageButtonImage->SetColor(worn ? m_colorBird : m_colorNotbought);
            if (worn) {
                SetRarity(game.shop().m_listShopBirds[n].rarity);
            }
        }
        if (button.m_imageCharacterPortrait) {
            button.m_imageCharacterPortrait->sprite = game.shop().m_listShopBirds[n].imagePortrait;
        }
    }
}

void ShopScene::SetRarity(int rarity) {
    if (!m_textRarity) {
        return;
    }
    m_textRarity->SetText(rarity == 1 ? "RARE" : rarity == 2 ? "EPIC" : "");
    m_textRarity->SetColor(rarity == 1 ? kRareYellow : rarity == 2 ? kEpicMagenta : kPlainWhite);
}

// A lighter counterpart of RefreshButtons for when just the worn skin has changed: it retints the
// owned buttons and updates the rarity label, but leaves sprites, overlays and portraits alone.
// After a purchase RefreshButtons is needed.
void ShopScene::SelectBird() {
    const GameScene& game = *GameScene::instance;
    const BirdOwnership owned(host().prefs());
    const int count = std::min(int(m_listButtons.size()), int(game.shop().m_listShopBirds.size()));
    for (int n = 0; n < count; ++n) {
        engine::ui::Image* image = m_listButtons[n].m_imageButtonImage;
        if (!owned.IsOwned(n) || !image) {
            continue;
        }
        const bool worn = n == game.GetCurrentSelectedBird();
        image->SetColor(worn ? m_colorBird : m_colorNotbought);
        if (worn) {
            SetRarity(game.shop().m_listShopBirds[n].rarity);
        }
    }
}

void ShopScene::ReadGiftPosition() {
    // An empty gift order has no last position to bound the value by, so the key's own rule is
    // then used unchanged.
    const int entries = int(GameScene::instance->shop().m_listToRandomUnlock.size());
    const prefskeys::IntRule rule = prefskeys::kCurrentUnlockedBird.rule;
    currentUnlockedBird = prefskeys::ReadInt(host().prefs(), prefskeys::kCurrentUnlockedBird.name,
                                             entries > 0 ? rule.Below(entries) : rule);
}

int ShopScene::NextGiftPosition() const {
    const GameScene& game = *GameScene::instance;
    const BirdOwnership owned(host().prefs());
    const int entries = int(game.shop().m_listToRandomUnlock.size());
    // Starts one past the last position handed out and does not return to earlier ones. With an
    // order of skins 4, 7 and 9, position 0 stored and skin 7 owned, position 1 is skipped and 2
    // is returned. With no entries both clamp bounds are -1 and the loop ends at once.
    for (int p = std::clamp(currentUnlockedBird, -1, entries - 1) + 1; p < entries; ++p) {
        if (!owned.IsOwned(game.shop().m_listToRandomUnlock[p])) {
            return p;
        }
    }
    return -1;
}

void ShopScene::OpenGift() {
    GameScene& game = *GameScene::instance;
    // Nothing is paid here. The coins go at the later press in UnlockNow, which repeats both
    // tests.
    if (NextGiftPosition() < 0 || !game.CanAffordShopPrice()) {
        PlaySound(m_audioWrong);
        return;
    }
    game.ShowGiftShop();
}

void ShopScene::UnlockNow() {
    GameScene& game = *GameScene::instance;
    boxObject = game.widgets().m_objectBox;
    const int position = NextGiftPosition();
    // The refusals come before the first change, so a refused press leaves coins, ownership and
    // gift order untouched.
    if (!boxObject || position < 0 || !game.CanAffordShopPrice()) {
        PlaySound(m_audioWrong);
        return;
    }
    const int gift = game.shop().m_listToRandomUnlock[position];
    // The gift is decided at the press: it is paid and owned, and the order moves on, in one
    // save; the box then only reveals it.
    game.SpendCoins(game.GetCurrentShopPrice());
    engine::Prefs& prefs = host().prefs();
    BirdOwnership(prefs).Own(gift);
    prefs.SetInt(prefskeys::kCurrentPurchaseCount.name, game.shop().m_currentPurchaseCount);
    currentUnlockedBird = position;
    prefs.SetInt(prefskeys::kCurrentUnlockedBird.name, currentUnlockedBird);
    prefs.Save();
    // Kept apart from currentUnlockedBird, which ReadGiftPosition may overwrite, so that Unlock
    // reveals the skin that was paid for.
    m_giftPosition = position;
    m_isGiftRunning = true;
    // With the button gone, a second press cannot buy another skin while this one is being
    // revealed.
    Show(m_objectButtonUnlock, false);
    unlockCount = TurnsFor(gift);
    currentShopRarity = RarityOfGift(gift);
    currentTimer = kFirstPause;
    currentTimerUp = 0.f;
    SetRarity(0);
    SetText(m_textName, "");
    if (m_textName) {
        host().tweens().Cancel(m_textName->gameObject());
    }
    Turn();
}

void ShopScene::Turn() {
    // Tested before the count goes down, so counts 4 to 1 are the slow ones: of 15 turns the first
    // 11 take 0.12 s and the last 4 take 0.2 s.
    const float duration = unlockCount > kSlowTurns ? kFastTurn : kSlowTurn;
    host()
        .tweens()
        .RotateAround(*boxObject, engine::Vec3(0.f, 1.f, 0.f), 90.f, duration)
        .SetEase(engine::Ease::InOutCubic)
        .SetOnComplete([this] { AfterTurn(); });
    unlockCount -= 1;
    PlaySound(m_audioButton);
    // The step itself grows, so the pauses lengthen ever faster: 0.006 s after the first turn,
    // 0.016 s after the second, 0.031 s after the third.
    currentTimerUp += kPauseGrowth;
    currentTimer += currentTimerUp;
}

void ShopScene::AfterTurn() {
    engine::Tweens& tweens = host().tweens();
    // The count was lowered when the turn began, so 0 here means that the last turn has ended.
    if (unlockCount > 0) {
        tweens.DelayedCall(
            currentTimer, [this] { Turn(); }, boxObject);
        return;
    }
    // Grows all three axes by 20, from the reset 120 to 140. Charge waits for the end of this
    // tween and a short rest, so it reads a settled scale.
    tweens.Scale(*boxObject, boxObject->transform().localScale() + kSwell, kSwellTime)
        .SetEase(engine::Ease::InOutCubic)
        .SetOnComplete([this] {
            host().tweens().DelayedCall(
                kSwellRest, [this] { Charge(); }, boxObject);
        });
    PlaySound(m_audioReward);
}

void ShopScene::Charge() {
    engine::Tweens& tweens = host().tweens();
    PlaySound(m_audioCharge);
    engine::Transform& box = boxObject->transform();
    // The y axis alone shrinks, from 140 to 90, and the burst follows when the squash is complete.
    tweens.Scale(*boxObject, box.localScale() - engine::Vec3(0.f, kChargeSquash, 0.f), kChargeTime)
        .SetEase(engine::Ease::InOutCubic)
        .SetOnComplete([this] { Explode(); });
    // Snaps the box 10 degrees aside, then swings it between there and its resting angle. The 2 s
    // squash divided by 0.04 s gives 50 loops.
    const engine::Vec3 angles = box.localEulerAngles() + engine::Vec3(0.f, kRock, 0.f);
    box.SetLocalEulerAngles(angles);
    const int rocks = int(kChargeTime / kRockTime);
    tweens.Rotate(*boxObject, angles - engine::Vec3(0.f, kRock, 0.f), kRockTime)
        .SetLoops(rocks, engine::LoopType::PingPong);
}

void ShopScene::Explode() {
    engine::Tweens& tweens = host().tweens();
    tweens.Scale(*boxObject, boxObject->transform().localScale() + kBurst, kBurstTime);
    if (m_particleCelebrate) {
        m_particleCelebrate->Clear();
        m_particleCelebrate->gameObject().SetActive(true);
        m_particleCelebrate->Play();
        m_particleCelebrate->Emit(ExtraParticles(currentShopRarity));
    }
    PlaySound(m_audioPop);
    ZAudioMgr::Instance()->StopSFX(m_audioCharge);
    tweens.DelayedCall(
        kFlashAfter,
        [this] {
            // Reduced motion leaves out the flash but keeps its delays, so the skin is unlocked
            // 0.3 s after the burst begins either way.
            Show(m_objectFlash, !ZSettingsMgr::ReducedMotion());
            host().tweens().DelayedCall(
                kFlashTime,
                [this] {
                    // The flash goes off after the panel has changed back to the grid, so it
                    // covers the switch.
                    Unlock();
                    Show(m_objectFlash, false);
                },
                &gameObject());
        },
        &gameObject());
}

void ShopScene::Unlock() {
    GameScene& game = *GameScene::instance;
    boxObject->SetActive(false);
    m_isGiftRunning = false;
    // UnlockNow has already stored the ownership. This call has to come before SetupScene, which
    // takes the page, the tint and the rarity label from the selected skin.
    game.BuyBird(game.shop().m_listToRandomUnlock[m_giftPosition]);
    host().prefs().SetInt(prefskeys::kCurrentUnlockedBird.name, currentUnlockedBird);
    host().prefs().Save();
    spdlog::info("Unlock Next Bird");
    // Back on the grid, the new skin worn and its button tinted.
    SetupScene(true);
    PlaySound(m_audioCelebrate);
    host().tweens().DelayedCall(
        kCoinBarRefresh, [] { GameScene::instance->ResetCoins(); }, &gameObject());
}

void ShopScene::Back() {
    GameScene& game = *GameScene::instance;
    // The reveal ends in SetupScene, which hides the score and main roots, so a panel closed
    // before that could have them vanish from the screen behind it.
    if (m_isGiftRunning) {
        PlaySound(m_audioWrong);
        return;
    }
    if (m_particleCelebrate) {
        m_particleCelebrate->gameObject().SetActive(false);
    }
    gameObject().SetActive(false);
    PlaySound(m_audioButton);
    // The same three roots that SetupScene hides in either mode; another one hidden there has to
    // be shown again here.
    Show(game.widgets().m_rootUIScore, true);
    Show(game.widgets().m_rootUIBestScore, true);
    Show(game.widgets().m_rootMain, true);
    game.SetState(GAME_STATE::IDLE);
    game.SetupLevel();
}
