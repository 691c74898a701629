/*
 * Drives the home screen where the player pages through the agents, buys the next one and starts
 * the game. Two indexes steer it: m_currentCharIndex is the agent on show, and
 * m_currentCharUnlocked is the first agent not owned, the only one that can be bought. OnStart
 * loads both from the preferences, and UpdateChar redraws the screen from them after each page
 * turn. BirdOwnership has the final say on what is owned; the saved next-to-buy index is corrected
 * to follow it.
 */
#include "shop/HomeShopScene.h"

#include "app/PrefsKeys.h"
#include "app/ZAudioMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/BirdOwnership.h"

#include <spdlog/spdlog.h>

HomeShopScene* HomeShopScene::instance = nullptr;

namespace {

const engine::Color kLockedTint{0.5f, 0.5f, 0.5f, 1.f};
const engine::Color kOwnedTint{1.f};

void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    ZAudioMgr::Instance()->PlaySFX(clip);
}

// The key created with its default when missing, then read within `rule`.
int ReadOrCreate(engine::Prefs& prefs, const prefskeys::IntKey& key,
                 const prefskeys::IntRule& rule) {
    prefskeys::CreateIfMissing(prefs, key);
    return prefskeys::ReadInt(prefs, key.name, rule);
}

}  // namespace

HomeShopScene::~HomeShopScene() {
    // OnStart may have left `instance` unset or pointing to another scene, so only this object's
    // own entry is cleared.
    if (instance == this) {
        instance = nullptr;
    }
}

void HomeShopScene::OnStart() {
    // Paging divides by the agent count and UpdateChar indexes the list, so the screen needs at
    // least one agent.
    if (!GameScene::instance || GameScene::instance->shop().m_listAgents.empty()) {
        spdlog::error("HomeShopScene: no agents in the scene; the home screen stays off");
        SetEnabled(false);
        return;
    }
    instance = this;
    m_loadingIndex = 0;
    engine::Prefs& prefs = host().prefs();
    // Every agent bought leaves the next-to-buy index one past the last agent.
    m_currentCharUnlocked =
        ReadOrCreate(prefs, prefskeys::kCurrentAgentUnlocked,
                     prefskeys::kCurrentAgentUnlocked.rule.Below(agentCount() + 1));
    // Kept for the warning, since FollowOwnedAgents overwrites the member.
    const int stored = m_currentCharUnlocked;
    if (FollowOwnedAgents()) {
        spdlog::warn("Prefs: \"{}\" = {} disagrees with the agents owned; using {}",
                     prefskeys::kCurrentAgentUnlocked.name, stored, m_currentCharUnlocked);
    }
    // The rule limits the index to existing agents, so UpdateChar can use it directly.
    m_currentCharIndex = m_currentAgentSelected =
        ReadOrCreate(prefs, prefskeys::kCurrentAgentSelected,
                     prefskeys::kCurrentAgentSelected.rule.Below(agentCount()));
    UpdateChar();
    UpdateLoad();
    m_isInHome = true;
}

int HomeShopScene::agentCount() const {
    return static_cast<int>(GameScene::instance->shop().m_listAgents.size());
}

// Returns whether the index had to change, and writes to the preferences only then. With agents 0,
// 1 and 3 owned the index is 2; once 2 is won in the shop, it moves to 4.
bool HomeShopScene::FollowOwnedAgents() {
    const int next = BirdOwnership(host().prefs()).FirstUnowned(agentCount());
    if (next == m_currentCharUnlocked) {
        return false;
    }
    m_currentCharUnlocked = next;
    host().prefs().SetInt(prefskeys::kCurrentAgentUnlocked.name, m_currentCharUnlocked);
    return true;
}

void HomeShopScene::UpdateChar() {
    // A skin won in the shop may have given the next agent meanwhile.
    FollowOwnedAgents();
    const AgentBird& agent = GameScene::instance->shop().m_listAgents[m_currentCharIndex];
    m_currentAgentSelected = m_currentCharIndex;
    m_imageChar->sprite = agent.imagePortrait;
    m_textName->SetText(agent.name);
    m_textDesc->SetText(agent.desc);
    m_textAgentNo->SetText(agent.agentno);
    // After the call above this index is either an unowned agent or one past the last, so an owned
    // agent is never offered for sale. When all are owned, no agent matches.
    if (m_currentCharIndex == m_currentCharUnlocked) {
        m_imagePlay->sprite = m_spriteBuy;
        m_imageChar->SetColor(kLockedTint);
        m_textPrice->SetText("BUY " + std::to_string(agent.price));
        m_textPrice->gameObject().SetActive(true);
        return;
    }
    m_textPrice->gameObject().SetActive(false);
    // An agent that is not owned here lies beyond the next one to buy, so it is shown locked and
    // without a price.
    const bool owned = BirdOwnership(host().prefs()).IsOwned(m_currentCharIndex);
    m_imagePlay->sprite = owned ? m_spritePlay : m_spriteBought;
    m_imageChar->SetColor(owned ? kOwnedTint : kLockedTint);
}

void HomeShopScene::CharNext() {
    Page(+1);
}

void HomeShopScene::CharPrev() {
    Page(-1);
}

void HomeShopScene::Page(int step) {
    const int count = agentCount();
    // The remainder of a negative number is negative in C++, so the count is added before the
    // second remainder. With 5 agents, stepping back from 0 gives -1, then 4.
    m_currentCharIndex = ((m_currentCharIndex + step) % count + count) % count;
    m_currentAgentSelected = m_currentCharIndex;
    host().prefs().SetInt(prefskeys::kCurrentAgentSelected.name, m_currentAgentSelected);
    UpdateChar();
    PlaySound(m_audioButton);
}

void HomeShopScene::PlayButton() {
    GameScene* game = GameScene::instance;
    engine::Prefs& prefs = host().prefs();
    BirdOwnership owned(prefs);
    const int index = m_currentCharIndex;
    const int price = GameScene::instance->shop().m_listAgents[index].price;
    // An agent owned already is never paid for again: it plays.
    if (index == m_currentCharUnlocked && !owned.IsOwned(index) &&
        game->GetCurrentCoins() >= price) {
        m_imagePlay->sprite = m_spritePlay;
        m_imageChar->SetColor(kOwnedTint);
        m_textPrice->gameObject().SetActive(false);
        // Ownership must be set before FirstUnowned runs, or the search would stop at this same
        // agent again.
        owned.Own(index);
        m_currentCharUnlocked = owned.FirstUnowned(agentCount());
        prefs.SetInt(prefskeys::kCurrentAgentUnlocked.name, m_currentCharUnlocked);
        game->SubtractCoins(price);
        // Comes after the ownership, the next index and the coins have all been updated, so the
        // save does not precede part of the purchase.
        prefs.Save();
        PlaySound(m_audioUnlock);
        m_isInHome = false;
        game->SetUnlocking(false);
        // This branch does not hide the screen itself; a further press finds the agent owned and
        // goes on to play.
        return;
    }
    // Reached with an agent that costs too much or that comes later in the buying order.
    if (!owned.IsOwned(index)) {
        PlaySound(m_audioWrong);
        return;
    }
    gameObject().SetActive(false);
    PlaySound(m_audioConfirm);
    m_isInHome = false;
    game->SetUnlocking(false);
}

int HomeShopScene::GetCurrentAgentPrice() const {
    // Prices the next agent to buy, not the one on show; the index equals the count once all are
    // owned.
    if (m_currentCharUnlocked < agentCount()) {
        return GameScene::instance->shop().m_listAgents[m_currentCharUnlocked].price;
    }
    return kNoAgentLeftPrice;
}

void HomeShopScene::UpdateLoad() {
    for (engine::ui::Image* dot : m_imageLoading) {
        if (dot) {
            dot->sprite = m_imageLoadOff;
        }
    }
    // Lights one dot after all have been switched off; an empty slot still takes its turn, with
    // nothing lit.
    if (m_imageLoading[m_loadingIndex]) {
        m_imageLoading[m_loadingIndex]->sprite = m_imageLoadLit;
    }
    // Wraps after the last dot: with three dots the order is 0, 1, 2, 0.
    m_loadingIndex = (m_loadingIndex + 1) % int(m_imageLoading.size());
    // Schedules itself again on each run, so the one call in OnStart keeps the animation going.
    host().tweens().DelayedCall(
        kLoadingStep, [this] { UpdateLoad(); }, &gameObject());
}
