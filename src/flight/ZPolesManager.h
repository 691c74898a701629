#pragma once

#include "engine/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class ZMover;

// The moving obstacles of the jump game: a top and a bottom barrier around the gap, swinging
// up and down without end, a swaying ground, the speed label, the first-play hints and the two
// rows of city movers. The gap takes its shape from the controller's level at every reset.
class ZPolesManager : public engine::Cloneable<ZPolesManager> {
public:
    // The local heights the assembly swings between.
    static constexpr float kLowHeight = -1.2f;
    static constexpr float kHighHeight = 9.4f;

    void OnStart() override;
    // The speed label belongs to the obstacles: it is on screen while they are.
    void OnEnable() override;
    void OnDisable() override;

    void Reset();
    void PauseMovement();
    void ResumeMovement();
    void HideTutorial();
    void ChangeTime();
    void MoveUp();
    void MoveDown();

    engine::ui::Text* m_textSpeed = nullptr;
    // The panel of the speed label.
    engine::GameObject* m_objectSpeed = nullptr;
    engine::GameObject* m_objectTop = nullptr;
    engine::GameObject* m_objectBottom = nullptr;
    engine::GameObject* m_objectTutorial = nullptr;
    engine::GameObject* m_objectGround = nullptr;
    engine::ui::Image* m_rendererTutorial = nullptr;
    std::shared_ptr<engine::Sprite> m_spriteTutorial1;
    std::shared_ptr<engine::Sprite> m_spriteTutorial2;
    // The hint's caption and its drop shadow, written with the picture they go with; optional.
    engine::ui::Text* m_textTutorial = nullptr;
    engine::ui::Text* m_textTutorialShadow = nullptr;
    std::string m_captionTutorial1;
    std::string m_captionTutorial2;
    std::vector<ZMover*> m_listCityFore;
    std::vector<ZMover*> m_listCityBack;
    std::shared_ptr<engine::AudioClip> m_audioButton;

    float m_currentTime = 0.f;
    int m_beforechangeTime = 0;
    bool isPolePause = false;

private:
    struct GapShape {
        float y;
        // Ground sway period; zero leaves the ground's tweens as they are.
        float groundTime;
        // Put the ground back at its rest position before the sway starts.
        bool placeGround;
    };
    static GapShape ShapeFor(int level);
    void Swing(float height);
    void ShowHint(const std::shared_ptr<engine::Sprite>& sprite, const std::string& caption);
    void HideHintLater();
    void SetCitySpeeds(int level);
    void PlaceGround();
};
