#pragma once

#include "engine/Behaviour.h"

#include <array>
#include <memory>

namespace engine {
class AudioClip;
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The home screen: one agent at a time with its portrait, name, description and number;
// paging through all agents, buying the next locked one with coins (strictly in order) and
// starting play with an owned one. Its at-home flag tells the back key and the characters that
// the home screen is in front.
class HomeShopScene : public engine::Cloneable<HomeShopScene> {
public:
    static HomeShopScene* instance;
    static constexpr int kNoAgentLeftPrice = 9999;
    static constexpr float kLoadingStep = 0.69f;

    HomeShopScene() = default;
    HomeShopScene(const HomeShopScene&) = default;
    ~HomeShopScene() override;

    void OnStart() override;

    void UpdateChar();
    void CharNext();
    void CharPrev();
    void PlayButton();
    int GetCurrentAgentUnlocked() const { return m_currentCharUnlocked; }
    int GetCurrentAgentPrice() const;
    void UpdateLoad();

    engine::ui::Image* m_imageChar = nullptr;
    engine::ui::Text* m_textName = nullptr;
    engine::ui::Text* m_textDesc = nullptr;
    engine::ui::Text* m_textAgentNo = nullptr;
    engine::ui::Text* m_textPrice = nullptr;
    engine::ui::Image* m_imagePlay = nullptr;
    std::shared_ptr<engine::Sprite> m_spriteBought;
    std::shared_ptr<engine::Sprite> m_spritePlay;
    std::shared_ptr<engine::Sprite> m_spriteBuy;
    std::array<engine::ui::Image*, 3> m_imageLoading{};
    std::shared_ptr<engine::Sprite> m_imageLoadLit;
    std::shared_ptr<engine::Sprite> m_imageLoadOff;
    std::shared_ptr<engine::AudioClip> m_audioButton;
    std::shared_ptr<engine::AudioClip> m_audioConfirm;
    std::shared_ptr<engine::AudioClip> m_audioUnlock;
    std::shared_ptr<engine::AudioClip> m_audioWrong;

    int m_currentCharIndex = 0;
    int m_currentCharUnlocked = 0;
    int m_currentAgentSelected = 0;
    bool m_isInHome = true;
    int m_loadingIndex = 0;

private:
    int agentCount() const;
    // The next agent to buy is the first one not owned (the stored number only mirrors it);
    // true when that moved it.
    bool FollowOwnedAgents();
    void Page(int step);
};
