/*
 * Moves coins in and out of the wallet and keeps the counter, the popup and the bar in step with
 * the balance. Gains and payments change the wallet first, as all that is drawn is worked out from
 * it, and a refused payment returns before anything changes on screen. Two prices are in play: the
 * next agent's, asked of the home screen, and the shop's, picked from a list by the number of
 * purchases. A gain normally ends in SettleBar, which may call the player home. The home screen
 * has to exist, since it is used unchecked.
 */
#include "control/GameScene.h"

#include "app/PrefsKeys.h"
#include "control/GameSceneSupport.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "shop/HomeShopScene.h"

#include <spdlog/spdlog.h>

#include <algorithm>

// Coins, prices and the achievement bar.

using namespace gamescene;

// The index is the number of coins gained, not a position in a list.
void GameScene::AddCoins(int index, bool /*playSound*/) {
    m_wallet.Gain(index);
    const int agentPrice = HomeShopScene::instance->GetCurrentAgentPrice();
    WriteCoinText(agentPrice);
    PlaySound(m_sounds.m_audioCoin);
    // A gain of 5 shows "+5"; zero or less clears the popup.
    WriteCoinPopup(index > 0 ? "+" + std::to_string(index) : std::string());
    if (EveryAgentUnlocked()) {
        SetBar(1.f, m_look.m_colorFullBarFull);
        return;
    }
    engine::Tweens& tweens = host().tweens();
    // A small gain sets the bar at once and settles it after 0.2 seconds. A large one lets the bar
    // grow for 0.6 seconds and settles when the growth ends.
    if (index < kLargeGain) {
        SetBar(AgentRatio(), m_look.m_colorFullBarGain);
        tweens.DelayedCall(
            0.2f, [this] { SettleBar(); }, &gameObject());
        return;
    }
    PlaySound(m_sounds.m_audioAddCoinGain);
    SetBarColor(m_look.m_colorFullBarGain);
    if (m_widgets.m_objectFullBar) {
        // The target width is worked out now, so coins gained during the growth do not move it.
        tweens.Scale(*m_widgets.m_objectFullBar, engine::Vec3(AgentRatio(), 1.f, 1.f), 0.6f)
            .SetEase(engine::Ease::InCubic)
            .SetOnComplete([this] {
                PlaySound(m_sounds.m_audioAddCoinFull);
                SettleBar();
            });
    }
}

// The colour follows the shop price, while the notice follows the agent price. With 120 coins, a
// shop price of 100 and an agent price of 200, the bar takes its full colour but no notice
// appears.
void GameScene::SettleBar() {
    const int balance = m_wallet.Balance();
    SetBarColor(balance < GetCurrentShopPrice() ? m_look.m_colorFullBarYellow
                                                : m_look.m_colorFullBarFull);
    // With every agent owned there is nothing to call the player home for, however rich.
    if (EveryAgentUnlocked() || balance < HomeShopScene::instance->GetCurrentAgentPrice() ||
        m_isUnlocking) {
        return;
    }
    if (m_widgets.m_rendererTutorial) {
        m_widgets.m_rendererTutorial->sprite = m_look.m_spriteNewAvailable;
        engine::GameObject& notice = m_widgets.m_rendererTutorial->gameObject();
        notice.SetActive(true);
        host()
            .tweens()
            .Scale(notice, engine::Vec3(0.45f), 0.2f)
            .SetLoops(2, engine::LoopType::PingPong);
    }
    // Set before the 3.5 second wait, so further gains in that time return above and do not plan a
    // second trip home.
    m_isUnlocking = true;
    PlaySound(m_sounds.m_audioButton);
    host().tweens().DelayedCall(
        3.5f, [this] { ShowShopFromAuto(); }, &gameObject());
}

bool GameScene::SpendCoins(int index) {
    if (!m_wallet.Pay(index)) {
        return false;
    }
    // The count goes up before the price is read, so the counter and bar already show the next
    // purchase. With prices 100 and 200 and 150 coins, paying 100 leaves 50 against 200, a bar a
    // quarter full. The new count is not written to the store here.
    m_shop.m_currentPurchaseCount = prefskeys::SaturatingAdd(m_shop.m_currentPurchaseCount, 1);
    WriteCoinText(GetCurrentShopPrice());
    PlaySound(m_sounds.m_audioCoin);
    WriteCoinPopup("+" + std::to_string(index));
    SetBar(FillRatio(GetCurrentShopPrice()), m_look.m_colorCOinYellow);
    return true;
}

// Unlike SpendCoins, this leaves the purchase count alone, so the shop price stays where it was.
bool GameScene::SubtractCoins(int count) {
    if (!m_wallet.Pay(count)) {
        return false;
    }
    const int unlocked = HomeShopScene::instance->GetCurrentAgentUnlocked();
    // The size is cast before 1 is taken off, so an empty list gives -1 instead of wrapping round
    // to a huge number.
    if (unlocked < int(m_shop.m_listAgents.size()) - 1) {
        SetBar(AgentRatio(), m_look.m_colorFullBarGain);
    } else {
        SetBar(1.f, m_look.m_colorFullBarFull);
    }
    WriteCoinText(HomeShopScene::instance->GetCurrentAgentPrice());
    return true;
}

// Leaves the balance untouched and only redraws the bar's width against the shop price.
void GameScene::ResetCoins() {
    SetBarScale(FillRatio(GetCurrentShopPrice()));
}

// The new level and the cleared count are saved before the reward is looked up, so a level beyond
// the tuning list still counts but pays nothing: with ten entries, going from 9 to 10 ends at the
// error.
void GameScene::ClaimAchievement() {
    engine::Prefs& prefs = host().prefs();
    const int level =
        prefskeys::SaturatingAdd(prefskeys::ReadInt(prefs, prefskeys::kAchievementLevel), 1);
    prefs.SetInt(prefskeys::kAchievementLevel.name, level);
    prefs.SetInt(prefskeys::kAchievementLevelCount.name, 0);
    prefs.Save();
    m_progress.m_currentAchievementLevel = level;
    m_progress.m_currentAchievementLevelCount = 0;
    if (level >= int(m_shop.m_listAchievementTuning.size())) {
        spdlog::error("GameScene: no achievement tuning for level {}", level);
        return;
    }
    // The entry of the level just reached sets the reward, rounded down: 50.9 pays 50 coins.
    AddCoins(static_cast<int>(std::floor(m_shop.m_listAchievementTuning[level].z)), false);
}

int GameScene::GetCurrentShopPrice() const {
    // The count is also the index into the price list, so once it equals the list's size there is
    // no price left.
    if (m_shop.m_currentPurchaseCount < 0 ||
        m_shop.m_currentPurchaseCount >= int(m_shop.m_listPrices.size())) {
        return kNoPriceLeft;
    }
    return m_shop.m_listPrices[m_shop.m_currentPurchaseCount];
}

// Screens ----------------------------------------------------------------------------------

std::string GameScene::CoinText(int price) const {
    return std::to_string(m_wallet.Balance()) + "/" + std::to_string(price) + m_stringSuffix;
}

void GameScene::WriteCoinText(int price) {
    SetText(m_widgets.m_textHit, CoinText(price));
}

// The gain or payment shown over the coin bar; an empty text clears it.
void GameScene::WriteCoinPopup(const std::string& text) {
    for (engine::TextMesh* mesh : {m_widgets.m_textMeshCoin, m_widgets.m_textMeshCoinShadow}) {
        if (mesh) {
            mesh->SetText(text);
        }
    }
}

void GameScene::SetBar(float ratio, const engine::Color& color) {
    SetBarScale(ratio);
    SetBarColor(color);
}

void GameScene::SetBarScale(float ratio) {
    if (m_widgets.m_objectFullBar) {
        m_widgets.m_objectFullBar->transform().SetLocalScale({ratio, 1.f, 1.f});
    }
}

void GameScene::SetBarColor(const engine::Color& color) {
    if (m_widgets.m_objectFullBar) {
        if (auto* image = m_widgets.m_objectFullBar->GetComponent<engine::ui::Image>()) {
            image->SetColor(color);
        }
    }
}

float GameScene::FillRatio(int price) const {
    // The casts keep the fraction that integer division would drop: 50 coins at a price of 200
    // give 0.25, and 300 give 1 after clamping. Testing the price first avoids dividing by zero.
    return price > 0 ? std::clamp(float(m_wallet.Balance()) / float(price), 0.f, 1.f) : 1.f;
}

float GameScene::AgentRatio() const {
    return FillRatio(HomeShopScene::instance->GetCurrentAgentPrice());
}

bool GameScene::EveryAgentUnlocked() const {
    // With an empty agent list, 0 unlocked already counts as all of them.
    return HomeShopScene::instance->GetCurrentAgentUnlocked() >= int(m_shop.m_listAgents.size());
}
