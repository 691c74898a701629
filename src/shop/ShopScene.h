#pragma once

#include "app/ZGameScene.h"
#include "engine/Math.h"
#include "shop/ZShopButton.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
class ParticleSystem;
class Sprite;
namespace ui {
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

// The skin shop's panel. In list mode it shows the grid of skins (owned ones wear on a tap,
// the worn one tinted, its rarity labelled) with the gift offer; in gift mode the world's gift
// box waits for "unlock now", then turns faster and faster, charges and bursts into the next
// skin of the gift order, which the player then owns and wears.
class ShopScene : public engine::Cloneable<ShopScene, ZGameScene> {
public:
    static ShopScene* instance;
    // Skins on one page of the grid; the grid opens on the worn skin's page.
    static constexpr int kSkinsPerPage = 12;

    void OnCreate() override;
    void OnDestroy() override;
    void OnButtonUp(ZButton* /*button*/) override {}
    void OnButtonDown(ZButton* /*button*/) override {}

    // List mode when `p_isUnlock` is true, gift mode when false.
    void SetupScene(bool p_isUnlock);
    void SelectBird();
    // The gift offer of list mode: stages the gift box and turns the panel to gift mode, when
    // the balance covers the price.
    void OpenGift();
    void UnlockNow();
    void Back();
    // Position in the gift order of the next skin the gift box hands out; -1 at the end of
    // the order (skins already owned some other way are passed over).
    int NextGiftPosition() const;

    engine::Color m_colorBird{1.f};
    engine::Color m_colorNotbought{1.f};
    std::shared_ptr<engine::Sprite> m_spriteLocked;
    std::shared_ptr<engine::Sprite> m_spriteUnlocked;
    std::shared_ptr<engine::AudioClip> m_audioButton;
    std::shared_ptr<engine::AudioClip> m_audioReward;
    std::shared_ptr<engine::AudioClip> m_audioCelebrate;
    std::shared_ptr<engine::AudioClip> m_audioPop;
    std::shared_ptr<engine::AudioClip> m_audioCharge;
    std::shared_ptr<engine::AudioClip> m_audioFall;
    std::shared_ptr<engine::AudioClip> m_audioWrong;
    engine::GameObject* m_objectShopContainer = nullptr;
    // The gift offer of list mode, with the current price.
    engine::GameObject* m_objectButton = nullptr;
    engine::GameObject* m_objectButtonUnlock = nullptr;
    // The roulette offer of list mode.
    engine::GameObject* m_objectRoulette = nullptr;
    engine::GameObject* m_objectFlash = nullptr;
    engine::ui::ScrollView* m_objectScroll = nullptr;
    engine::ParticleSystem* m_particleCelebrate = nullptr;
    engine::ui::Text* m_textRarity = nullptr;
    engine::ui::Text* m_textName = nullptr;
    engine::ui::Text* m_textButtonPrice = nullptr;
    std::vector<ZShopButton> m_listButtons;

    engine::Vec2 m_NormalShopListPos{0.f};
    int currentUnlockedBird = 0;
    engine::GameObject* boxObject = nullptr;
    int unlockCount = 0;
    float currentTimer = 0.f;
    float currentTimerUp = 0.f;
    int currentShopRarity = 0;

private:
    // The stored position in the gift order, within the order (an edited store may hold any
    // number there; it is mended once).
    void ReadGiftPosition();
    void RefreshButtons();
    void ShowOffers();
    void SetRarity(int rarity);
    void Turn();
    void AfterTurn();
    void Charge();
    void Explode();
    void Unlock();
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

    // From the paid press until the skin is owned; the panel cannot close meanwhile.
    bool m_isGiftRunning = false;
    // Where in the gift order the skin being revealed stands.
    int m_giftPosition = -1;
};
