#pragma once

#include "app/ZSingleton.h"

#include <memory>

namespace engine {
class AudioClip;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The full-screen offer of one skin: a gift drops in with the price and "UNLOCK NOW!"; the
// press pays, the gift fades while the skin grows out of it, "UNLOCKED!" celebrates, and play
// and share buttons come up. Play goes back to the game wearing the new skin.
class ZUnlockManager : public engine::Cloneable<ZUnlockManager, ZSingleton<ZUnlockManager>> {
public:
    // The reveal: the skin grows this long, then the celebration runs this long before the
    // play and share buttons come up.
    static constexpr float kGrowTime = 1.5f;
    static constexpr float kCelebrationTime = 3.f;

    void OnCreate() override;
    void Update() override;

    void ShowUnlock(int p_itemId, int p_price);
    void UnlockBirdAnim();
    void UnlockBirdAnim2();
    void UnlockBirdAnim3();
    void PlayFromUnlock();
    void CloseButton();
    void BuyBirdFromScreen(int p_itemId);
    int itemId() const { return m_itemId; }

    engine::GameObject* m_rootUnlock = nullptr;
    // One display model per skin, in skin order.
    engine::GameObject* m_rootUnlockObject = nullptr;
    engine::GameObject* m_objectPanindaButton = nullptr;
    engine::GameObject* m_objectCloseButton = nullptr;
    engine::ui::Image* m_objectGift = nullptr;
    engine::GameObject* m_objectCelebrationParticle = nullptr;
    engine::GameObject* m_objectUnlockPlayButton = nullptr;
    engine::GameObject* m_objectShareUnlock = nullptr;
    engine::ui::Image* m_unlockBackgroundImage = nullptr;
    std::shared_ptr<engine::AudioClip> m_audioSwoosh;
    std::shared_ptr<engine::AudioClip> m_audioWinSpacey;
    std::shared_ptr<engine::AudioClip> m_audioSuccess;
    std::shared_ptr<engine::AudioClip> m_audioButton;
    std::shared_ptr<engine::AudioClip> m_audioWrong;
    engine::ui::Text* m_textUnlockText = nullptr;
    engine::ui::Text* m_textPaninda = nullptr;
    engine::ui::Text* m_textItemUnlocked = nullptr;

private:
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

    int m_itemId = 0;
    // The backdrop's authored alpha, given back at every opening (play fades it out).
    float m_backgroundAlpha = 1.f;
};
