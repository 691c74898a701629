/*
 * Sells and dresses the skins and opens and closes the shop screens. Prices belong to the order of
 * purchase, not to a skin: m_currentPurchaseCount is the index of the next price, and
 * CountPurchase moves it on after each paid skin. Payment comes either at once, through
 * ConfirmBirdPurchase, or as a hold taken by PurchaseItem and spent by ConfirmCasinoPurchase.
 * Ownership is kept in the preferences and read afresh through BirdOwnership, while the worn skin
 * is an index that SetupBird turns into the visible character.
 */
#include "control/GameScene.h"

#include "app/PrefsKeys.h"
#include "app/ZCameraMgr.h"
#include "app/ZGameMgr.h"
#include "control/GameSceneSupport.h"
#include "control/KVGamesceneInstance.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "services/ZAnalytics.h"
#include "services/ZPlatformCenterMgr.h"
#include "shop/BirdOwnership.h"
#include "shop/CasinoShop.h"
#include "shop/HomeShopScene.h"
#include "shop/ShopScene.h"
#include "shop/ZUnlockManager.h"

#include <spdlog/spdlog.h>

// The skin shop's operations: the worn skin, the price list, and what buying one does.

using namespace gamescene;

namespace {

// The gift box drops from this far above its place.
constexpr float kBoxDrop = 30.f;
constexpr float kBoxDropTime = 0.3f;
// The unlock-ready badge pulses twice, then the level is set up again.
constexpr float kBadgePulse = 0.2f;
constexpr float kBadgeTime = 1.505f;
// Owning more skins than this earns the collector achievement.
constexpr int kCollectorSkins = 14;
constexpr int kBallPrice = 250;

}  // namespace

// An index outside the list falls back to the first skin, so null means just that there are no
// skins. The pointer leads into m_listShopBirds and must not be kept across a change to that list.
const ShopBird* GameScene::GetCurrentShopBird() const {
    if (m_shop.m_listShopBirds.empty()) {
        return nullptr;
    }
    const bool inRange =
        m_shop.m_currentBird >= 0 && m_shop.m_currentBird < int(m_shop.m_listShopBirds.size());
    return &m_shop.m_listShopBirds[inRange ? m_shop.m_currentBird : 0];
}

// False once every price has been used: with three prices, counts 0 to 2 have one and count 3 does
// not. The price should be asked for only after this holds.
bool GameScene::HasShopPrice() const {
    return m_shop.m_currentPurchaseCount >= 0 &&
           m_shop.m_currentPurchaseCount < int(m_shop.m_listPrices.size());
}

bool GameScene::CanAffordShopPrice() const {
    // The order matters: the price is looked up only when the list has one left.
    return HasShopPrice() && m_wallet.CanPay(GetCurrentShopPrice());
}

bool GameScene::HasUnownedSkin() const {
    const BirdOwnership owned(host().prefs());
    for (int n = 0; n < int(m_shop.m_listShopBirds.size()); ++n) {
        if (!owned.IsOwned(n)) {
            return true;
        }
    }
    return false;
}

// A skin that is not owned changes nothing, so a purchase must record ownership before calling
// this. The index is stored first because SetupBird and the shop's SelectBird work from the
// current skin.
void GameScene::UseBird(int count) {
    if (!BirdOwnership(host().prefs()).IsOwned(count)) {
        spdlog::info("Use Not Bought UseBird");
        return;
    }
    m_shop.m_currentBird = count;
    host().prefs().SetInt(prefskeys::kCurrentBird.name, count);
    SetupBird();
    PlaySound(m_sounds.m_audioButton);
    ZAnalytics::Instance()->SendUseChar(count);
    if (ShopScene::instance) {
        ShopScene::instance->SelectBird();
    }
    m_eState = GAME_STATE::IDLE;
    spdlog::info("Use Bought UseBird");
}

void GameScene::SetupBird() {
    const ShopBird* worn = GetCurrentShopBird();
    for (const ShopBird& skin : m_shop.m_listShopBirds) {
        // Compares addresses, not contents, so two skins with equal data still show just the one
        // worn. This works because worn points into the same list.
        Show(skin.objectCharacter, &skin == worn);
    }
    if (!worn) {
        return;
    }
    SetText(m_widgets.m_textName, worn->m_textCharacterName);
    if (m_widgets.m_objectCharParticle) {
        if (auto* particles =
                m_widgets.m_objectCharParticle->GetComponent<engine::ParticleSystem>()) {
            particles->startColor = worn->colorFeathers;
        }
    }
}

// Hands over a skin without taking coins or moving the price list on. Own has to come before
// UseBird, which refuses a skin that is not owned.
void GameScene::BuyBird(int count) {
    m_eState = GAME_STATE::SHOP;
    BirdOwnership(host().prefs()).Own(count);
    host().prefs().SetInt(prefskeys::kCurrentPurchaseCount.name, m_shop.m_currentPurchaseCount);
    host().prefs().Save();
    UseBird(count);
    SetBarScale(FillRatio(GetCurrentShopPrice()));
}

// Both refusals come before the payment, so a false result means no coins were taken. On success
// the payment is followed directly by CountPurchase, whose save covers both.
bool GameScene::ConfirmBirdPurchase(int count) {
    if (!CanAffordShopPrice()) {
        spdlog::info("GameScene: {} coins do not buy skin {}", m_wallet.Balance(), count);
        return false;
    }
    if (BirdOwnership(host().prefs()).IsOwned(count)) {
        spdlog::warn("GameScene: skin {} is owned already; nothing is taken", count);
        return false;
    }
    m_wallet.Pay(GetCurrentShopPrice());
    CountPurchase(count);
    return true;
}

// First half of a roulette purchase: the price is put on hold here, and ConfirmCasinoPurchase
// spends the hold once the skin is known. False means that there is no price left, too few coins,
// or that the hold was not taken.
bool GameScene::PurchaseItem() {
    return CanAffordShopPrice() && m_wallet.PayOnHold(GetCurrentShopPrice());
}

// Needs a hold taken by PurchaseItem. The purchase count must not move between the two calls, or
// the price reported would differ from the one held.
void GameScene::ConfirmCasinoPurchase(int count) {
    m_wallet.SpendHold();
    CountPurchase(count);
}

// Owns `count` and moves the price list on, all in one save with the payment before it.
void GameScene::CountPurchase(int count) {
    BirdOwnership(host().prefs()).Own(count);
    const std::string item = BirdOwnership::Key(count);
    // Reported before the count goes up, while the current price is still the one just paid.
    ZAnalytics::Instance()->SendSpendShopItemEvent(item, float(GetCurrentShopPrice()));
    ZAnalytics::Instance()->SendCharComplete("char", m_shop.m_currentPurchaseCount);
    m_shop.m_currentPurchaseCount = prefskeys::SaturatingAdd(m_shop.m_currentPurchaseCount, 1);
    host().prefs().SetInt(prefskeys::kCurrentPurchaseCount.name, m_shop.m_currentPurchaseCount);
    host().prefs().Save();
    // Written after the count went up, so the counter and the bar already aim at the next skin. If
    // the last price was at index 4, the count is now 5 and HasShopPrice turns false.
    WriteShopCoinText();
    PostCollectorAchievement();
}

// The limit must be passed, so 14 bought skins are not enough and the 15th posts the achievement.
// Each later purchase posts it again.
void GameScene::PostCollectorAchievement() {
    const int bought =
        BirdOwnership(host().prefs()).CountBought(int(m_shop.m_listShopBirds.size()));
    if (bought > kCollectorSkins) {
        ZPlatformCenterMgr::Instance()->PostUnlockAchievement(m_shop.m_achievementCollector);
    }
}

void GameScene::BuyBall(int count) {
    engine::Prefs& prefs = host().prefs();
    const std::string key = prefskeys::kBallBought.Name(count);
    // Ownership is tested before Pay, so a ball already bought is never charged twice. Balls have
    // one fixed price and leave the skins' price list where it is.
    if (prefs.GetInt(key) == 0 && m_wallet.Pay(kBallPrice)) {
        prefs.SetInt(key, 1);
        prefs.Save();
        ZAnalytics::Instance()->SendSpendShopItemEvent(key, float(GetCurrentShopPrice()));
        ZAnalytics::Instance()->SendCharComplete("ball", m_shop.m_currentPurchaseCount);
        WriteShopCoinText();
        if (ShopScene::instance) {
            ShopScene::instance->SetupScene(false);
        }
    }
    PlaySound(m_sounds.m_audioButton);
}

// Offers a random unowned skin at the next price and takes no coins itself. Returns false, with
// the state and the screen unchanged, when no skin or price is left or there is no unlock screen.
bool GameScene::UnlockNewItem() {
    m_shop.m_listItemsToUnlock.clear();
    const BirdOwnership owned(host().prefs());
    for (int n = 0; n < int(m_shop.m_listShopBirds.size()); ++n) {
        if (!owned.IsOwned(n)) {
            m_shop.m_listItemsToUnlock.push_back(n);
        }
    }
    if (m_shop.m_listItemsToUnlock.empty() || !HasShopPrice() || !ZUnlockManager::Instance()) {
        return false;
    }
    Show(m_widgets.m_objectChangeModeBtn, false);
    m_eState = GAME_STATE::SHOP;
    const int pick = host().random().RangeInt(0, int(m_shop.m_listItemsToUnlock.size()));
    // The pick is a position in the list of unowned skins, not a skin number: if 0 and 2 of five
    // are owned, the list is 1, 3, 4 and pick 1 offers skin 3.
    ZUnlockManager::Instance()->ShowUnlock(m_shop.m_listItemsToUnlock[pick], GetCurrentShopPrice());
    return true;
}

void GameScene::ShowShopAvailable() {
    if (m_widgets.m_objectReadyUnlock) {
        m_widgets.m_objectReadyUnlock->SetActive(true);
        host()
            .tweens()
            .Scale(*m_widgets.m_objectReadyUnlock,
                   m_widgets.m_objectReadyUnlock->transform().localScale() + 0.2f, kBadgePulse)
            .SetEase(engine::Ease::InOutCubic)
            .SetLoops(2, engine::LoopType::PingPong);
    }
    // Runs with or without a badge, so a caller can count on the level being set up again after
    // about a second and a half.
    host().tweens().DelayedCall(
        kBadgeTime, [this] { SetupLevel(); }, &gameObject());
    PlaySound(m_sounds.m_audioButton);
}

// Turns the play scene into the gift view: the mode is set up first, then the box, the camera and
// the blocks are changed on top of it. The SHOP state is set last, after the calls that prepare
// the scene.
void GameScene::ShowUnlock() {
    ActiveMode().Gamescene_Setuplevel(true);
    // The world shows through the shop in gift mode, so the home screen steps aside.
    PlayFromHomeShop();
    if (HomeShopScene::instance) {
        HomeShopScene::instance->m_isInHome = false;
    }
    Show(m_widgets.m_objectTree, false);
    if (m_widgets.m_objectBox) {
        m_widgets.m_objectBox->SetActive(true);
        // The resting place is read before the box is lifted, since it is where the drop has to
        // end. A box resting at height 5 starts at 35 and falls back to 5.
        const engine::Vec3 place = m_widgets.m_objectBox->transform().localPosition();
        m_widgets.m_objectBox->transform().SetLocalPosition(place +
                                                            engine::Vec3(0.f, kBoxDrop, 0.f));
        host()
            .tweens()
            .MoveLocal(*m_widgets.m_objectBox, place, kBoxDropTime)
            .SetEase(engine::Ease::OutCubic);
    }
    if (ZCameraMgr::instance) {
        engine::GameObject& rig = ZCameraMgr::instance->gameObject();
        if (auto* camera = rig.GetComponent<engine::Camera>()) {
            camera->orthographic = true;
            camera->orthographicSize = kGiftCameraSize;
        }
        // Running camera tweens are stopped first, or they would move the rig off the gift view
        // set in the next lines.
        host().tweens().Cancel(rig);
        rig.transform().SetLocalPosition(kGiftCameraPosition);
        rig.transform().SetLocalEulerAngles(kGiftCameraRotation);
    }
    FPSMode_setModeBlocks(false);
    PlaySound(m_shop.m_audioThrow);
    m_eState = GAME_STATE::SHOP;
}

void GameScene::ShowSkinShop() {
    if (!ShopScene::instance || !ZGameMgr::instance) {
        spdlog::warn("GameScene: the scene has no skin shop");
        return;
    }
    ZGameMgr::instance->ShowScene("ShopScene");
    // The shop's caption names the worn skin.
    SetupBird();
    ShopScene::instance->SetupScene(true);
    m_eState = GAME_STATE::SHOP;
}

// ShowUnlock runs between opening the scene and SetupScene, so the gift view is in place when the
// shop fills its screen.
void GameScene::ShowGiftShop() {
    if (!ShopScene::instance || !ZGameMgr::instance) {
        spdlog::warn("GameScene: the scene has no skin shop");
        return;
    }
    ZGameMgr::instance->ShowScene("ShopScene");
    ShowUnlock();
    ShopScene::instance->SetupScene(false);
}

// Every condition is checked before a screen opens: without an unowned skin there is nothing to
// win, and without a price nothing to charge. False leaves the current screen and state alone.
bool GameScene::ShowRoulette() {
    if (!CasinoShop::instance || !ZGameMgr::instance || !HasUnownedSkin() || !HasShopPrice()) {
        return false;
    }
    ZGameMgr::instance->ShowScene("CasinoShop");
    CasinoShop::instance->SetupScene(true, false);
    m_eState = GAME_STATE::SHOP;
    return true;
}

// Closes one screen per call, the unlock screen before the roulette and the roulette before the
// skin shop. False tells the caller that none of them was open, so the back press is still free.
bool GameScene::CloseShopScreen() {
    auto* unlock = host().scene().FindObjectOfType<ZUnlockManager>(true);
    if (unlock && unlock->m_rootUnlock && unlock->m_rootUnlock->activeSelf()) {
        unlock->CloseButton();
        return true;
    }
    if (CasinoShop::instance && CasinoShop::instance->gameObject().activeSelf()) {
        CasinoShop::instance->Back();
        return true;
    }
    if (ShopScene::instance && ShopScene::instance->gameObject().activeSelf()) {
        ShopScene::instance->Back();
        return true;
    }
    return false;
}

// The counter and the bar after a shop payment: both against the next skin's price.
void GameScene::WriteShopCoinText() {
    const std::string text = CoinText(GetCurrentShopPrice());
    SetText(m_widgets.m_textHit, text);
    SetText(m_widgets.m_textHit2, text);
    SetBarScale(FillRatio(GetCurrentShopPrice()));
}
