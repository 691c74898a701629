#pragma once

#include "app/ZGameScene.h"
#include "engine/Math.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The roulette: the player pays the current skin price once, a highlight runs over the skins
// not owned yet, "stop" lets it slow down and land on one, which spins in a showcase; the
// player takes it (owned and worn) or spins again for free.
class CasinoShop : public engine::Cloneable<CasinoShop, ZGameScene> {
public:
    static CasinoShop* instance;
    // Seconds between highlight steps while running freely.
    static constexpr float kFreeSpeed = 0.1f;
    // A stop runs this many more steps, drawn from [kStopStepsMin, kStopStepsEnd).
    static constexpr int kStopStepsMin = 20;
    static constexpr int kStopStepsEnd = 30;

    void OnCreate() override;
    void OnDestroy() override;
    void OnButtonUp(ZButton* /*button*/) override {}
    void OnButtonDown(ZButton* /*button*/) override {}

    // `isNormal` is not used; `p_isInitialOpen` leaves the lists of unowned skins alone.
    void SetupScene(bool isNormal, bool p_isInitialOpen);
    void StartRoullete();
    void StopRoullete();
    void Reroll();
    void Accept();
    void Back();
    void Iterate();
    void IndexIterator();
    void HighlightCharacter(int p_currentIndex);
    // Whether a paid spin waits to be accepted; the panel cannot close meanwhile.
    bool isSpinning() const { return m_isSpinning; }

    engine::GameObject* m_casinoCam = nullptr;
    engine::GameObject* m_casinoButtons = nullptr;
    engine::GameObject* m_casinoBottles = nullptr;
    engine::GameObject* m_particleSuccess = nullptr;
    engine::GameObject* m_objectUnlockButton = nullptr;
    engine::GameObject* m_objectStopButton = nullptr;
    engine::Color m_colorNotSelected{1.f};
    engine::Color m_colorSelected{1.f};
    std::shared_ptr<engine::AudioClip> m_audioButton;
    std::shared_ptr<engine::AudioClip> m_audioSuccess;
    std::shared_ptr<engine::AudioClip> m_audioOvation;
    std::shared_ptr<engine::AudioClip> m_audioIterate;
    std::shared_ptr<engine::AudioClip> m_audioWrong;
    engine::ui::Text* m_textPrice = nullptr;
    // One per skin, in skin order: the button tinted by the highlight, and the skin's picture
    // (white and spinning when owned, a dark silhouette when not).
    std::vector<engine::ui::Image*> m_listOfButtons;
    std::vector<engine::GameObject*> m_objectBottles;

    std::vector<engine::GameObject*> m_listOfBottlesToIterate;
    std::vector<engine::ui::Image*> m_listOfButtonsToIterate;
    int m_currentIndex = 0;
    int m_itemToPurchase = -1;
    int TARGET_INDEX = 0;
    int m_iterator = 0;
    float m_speed = kFreeSpeed;

private:
    void ShowOwnership(engine::GameObject& bottle, bool owned);
    void Tint(int position, const engine::Color& color);
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

    bool m_isSpinning = false;
};
