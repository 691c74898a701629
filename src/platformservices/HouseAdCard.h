#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ui/Event.h"
#include "platformservices/HouseAdCatalog.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
class Sprite;

namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace platformservices {

// The face of one house advert, on a canvas of its own: the banner strip along the bottom of
// the screen, or a full-screen card (an interstitial with a close button, a rewarded video
// with a countdown and a skip button). The whole strip, and a card's game panel, is the
// game's button; a card's backdrop takes every other press, so nothing behind it gets one.
class HouseAdCard : public engine::Cloneable<HouseAdCard> {
public:
    enum class Kind { Banner, Interstitial, Video };

    static constexpr float kBannerHeight = 100.f;
    // A full-screen card ignores presses this long after it appears.
    static constexpr float kPressGuardSeconds = 0.7f;

    // A new card on a root object that stays across scene loads, in front of every canvas
    // of a lower sorting order.
    static HouseAdCard& Create(engine::Scene& scene, Kind kind, int sortingOrder);

    // Adds a face for one game: its icon sprite when it has one, else a block of `accent`
    // with the title's first letter. The first face added is shown.
    void AddGame(const HouseAdCatalog::Game& game, const engine::Color& accent,
                 std::shared_ptr<engine::Sprite> icon);
    // Shows one face, in the order they were added, and hides the others. A banner moves
    // through its games this way without building or rendering anything anew.
    void ShowFace(size_t face);
    size_t faceCount() const { return m_faces.size(); }
    size_t shownFace() const { return m_shown; }
    // The video's remaining whole seconds.
    void ShowCountdown(int seconds);
    // The card leaves the screen at the end of the frame.
    void Close();

    Kind kind() const { return m_kind; }
    // The game on the face shown (a card has a face once a game is added).
    const std::string& bundleId() const { return m_faces.at(m_shown).bundleId; }
    const engine::ui::Text& titleText() const { return *m_faces.at(m_shown).title; }
    engine::ui::Button& gameButton() const { return *m_gameButton; }
    // The interstitial's close button or the video's skip button; null on a banner.
    engine::ui::Button* closeButton() const { return m_closeButton; }
    // The video's countdown; null on the other kinds.
    const engine::ui::Text* countdownText() const { return m_countdown; }

    // Runs when the card's object is destroyed, by Close() or by anyone else.
    engine::ui::Event onDestroyed;

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    struct Face {
        engine::GameObject* root = nullptr;
        std::string bundleId;
        engine::ui::Text* title = nullptr;
    };

    void BuildBanner(engine::GameObject& root);
    void BuildFullScreen(engine::GameObject& root);
    engine::GameObject& FaceHolder(engine::GameObject& body);

    Kind m_kind = Kind::Banner;
    std::vector<Face> m_faces;
    size_t m_shown = 0;
    // Parent of the faces, under the game button and behind its badges.
    engine::GameObject* m_faceHolder = nullptr;
    engine::ui::Button* m_gameButton = nullptr;
    engine::ui::Button* m_closeButton = nullptr;
    engine::ui::Text* m_countdown = nullptr;
    int m_countdownShown = -1;
};

}  // namespace platformservices
