/*
 * Drives a barrier made of a top and a bottom piece around a gap. An endless chain of tweens
 * swings the whole barrier between two heights, each finished swing starting the opposite one.
 * Reset sets the gap, ground, hint and city speeds from the current level and touches only the
 * tweens of the pieces and the ground, so the swing carries on through it.
 */
#include "flight/ZPolesManager.h"

#include "app/ZAudioMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ZMover.h"

#include <fmt/format.h>
#include <cmath>

namespace {

constexpr float kGroundSwayHeight = -3.f;
const engine::Vec3 kGroundRest{1.3f, -5.2f, 0.f};
constexpr float kOddLevelOffset = 0.08f;
constexpr float kOddLevelSwing = 0.8f;
constexpr float kOddLevelSwingTime = 0.5f;
constexpr float kHintHideDelay = 5.5f;

}  // namespace

void ZPolesManager::OnStart() {
    ChangeTime();
    MoveUp();
}

void ZPolesManager::OnEnable() {
    if (m_objectSpeed) {
        m_objectSpeed->SetActive(true);
    }
}

void ZPolesManager::OnDisable() {
    if (m_objectSpeed) {
        m_objectSpeed->SetActive(false);
    }
}

// Draws how long a swing takes and how many swings pass before the next draw, with shorter times
// at higher levels. The label shows the trip there and back: 2.5 reads 5.00.
void ZPolesManager::ChangeTime() {
    engine::Random& random = host().random();
    const int level = GameScene::instance->GetLevel();
    m_beforechangeTime = random.RangeInt(4, 8);
    if (level < 7) {
        m_currentTime = random.RangeFloat(1.7f, 5.f);
    } else if (level < 15) {
        m_currentTime = random.RangeFloat(1.4f, 4.f);
    } else {
        m_currentTime = random.RangeFloat(1.2f, 3.f);
    }
    if (m_textSpeed) {
        m_textSpeed->SetText(fmt::format("{:.2f}", 2.f * m_currentTime));
    }
}

void ZPolesManager::MoveUp() {
    Swing(kLowHeight);
}

void ZPolesManager::MoveDown() {
    Swing(kHighHeight);
}

// The count drops before the tween starts, so a redraw already applies to this swing. If OnStart
// draws 4, three swings use that time and the fourth reaches 0 and draws again.
void ZPolesManager::Swing(float height) {
    m_beforechangeTime -= 1;
    if (m_beforechangeTime <= 0) {
        ChangeTime();
    }
    const bool goingDown = height == kLowHeight;
    host()
        .tweens()
        .MoveLocalY(gameObject(), height, m_currentTime)
        .SetOnComplete([this, goingDown] { goingDown ? MoveDown() : MoveUp(); });
}

// Tests run from the highest level down and the first match wins: level 9 takes the row for 8.
// Reset gives `y` to the top piece and its negative to the bottom one, so lower values narrow the
// gap and 0.7 opens it wide.
ZPolesManager::GapShape ZPolesManager::ShapeFor(int level) {
    if (level >= 12)
        return {-0.45f, 0.8f, false};
    if (level >= 10)
        return {-0.325f, 0.8f, false};
    if (level >= 8)
        return {-0.3f, 0.9f, false};
    if (level >= 6)
        return {-0.25f, 1.f, false};
    if (level >= 4)
        return {-0.2f, 1.5f, true};
    if (level >= 2)
        return {-0.1f, 0.f, true};
    if (level == -1)
        return {0.7f, 0.f, true};
    return {-0.05f, 0.f, true};
}

void ZPolesManager::Reset() {
    const int level = GameScene::instance->GetLevel();
    engine::Tweens& tweens = host().tweens();
    if (m_objectTutorial) {
        m_objectTutorial->SetActive(false);
    }
    HideTutorial();
    PlaceGround();
    if (level == 0) {
        ShowHint(m_spriteTutorial2, m_captionTutorial2);
        HideHintLater();
    }
    const GapShape shape = ShapeFor(level);
    m_objectTop->transform().SetLocalPosition({0.f, shape.y, 0.f});
    m_objectBottom->transform().SetLocalPosition({0.f, -shape.y, 0.f});
    if (shape.placeGround) {
        PlaceGround();
    }
    if (shape.groundTime > 0.f && m_objectGround) {
        tweens.Cancel(*m_objectGround);
        tweens.MoveLocalY(*m_objectGround, kGroundSwayHeight, shape.groundTime)
            .SetLoops(-1, engine::LoopType::PingPong);
    }
    // Level -1 is tested first because it would also pass the odd test below, where the absolute
    // value turns its remainder of -1 into 1.
    if (level == -1) {
        ShowHint(m_spriteTutorial1, m_captionTutorial1);
        tweens.Cancel(*m_objectTop);
        tweens.Cancel(*m_objectBottom);
    } else if (std::abs(level % 2) == 1) {
        // One swing per barrier, however often the gap is reset at an odd level.
        tweens.Cancel(*m_objectTop);
        tweens.Cancel(*m_objectBottom);
        m_objectTop->transform().Translate({0.f, kOddLevelOffset, 0.f});
        m_objectBottom->transform().Translate({0.f, -kOddLevelOffset, 0.f});
        tweens.MoveLocalY(*m_objectTop, -kOddLevelSwing, kOddLevelSwingTime)
            .SetLoops(-1, engine::LoopType::PingPong);
        tweens.MoveLocalY(*m_objectBottom, kOddLevelSwing, kOddLevelSwingTime)
            .SetLoops(-1, engine::LoopType::PingPong);
    } else {
        tweens.Cancel(*m_objectTop);
        tweens.Cancel(*m_objectBottom);
    }
    SetCitySpeeds(level);
}

void ZPolesManager::PlaceGround() {
    if (m_objectGround) {
        m_objectGround->transform().SetLocalPosition(kGroundRest);
    }
}

void ZPolesManager::ShowHint(const std::shared_ptr<engine::Sprite>& sprite,
                             const std::string& caption) {
    // The hints belong to the obstacles on screen: a pole mode's level leaves them alone.
    if (!m_rendererTutorial || !gameObject().activeInHierarchy()) {
        return;
    }
    m_rendererTutorial->sprite = sprite;
    for (engine::ui::Text* text : {m_textTutorial, m_textTutorialShadow}) {
        if (text) {
            text->SetText(caption);
        }
    }
    engine::GameObject& hint = m_rendererTutorial->gameObject();
    hint.SetActive(true);
    ZAudioMgr::Instance()->PlaySFX(m_audioButton);
    // Two ping-pong loops grow the hint by 0.1 and bring it back to the scale it had.
    host()
        .tweens()
        .Scale(hint, hint.transform().localScale() + engine::Vec3(0.1f), 0.2f)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(2, engine::LoopType::PingPong);
}

void ZPolesManager::HideHintLater() {
    if (!m_rendererTutorial) {
        return;
    }
    // Timed on the hint itself: pausing the obstacles (a freezing agent) must not keep the
    // hint up.
    engine::GameObject& hint = m_rendererTutorial->gameObject();
    host().tweens().DelayedCall(
        kHintHideDelay, [&hint] { hint.SetActive(false); }, &hint);
}

void ZPolesManager::HideTutorial() {
    if (m_rendererTutorial) {
        m_rendererTutorial->gameObject().SetActive(false);
    }
}

// Speeds step up every three levels: levels 0 to 2 give 1, levels 3 to 5 give 2, and level -1
// gives 0. The back layer gets half the speed of the front one.
void ZPolesManager::SetCitySpeeds(int level) {
    const float k = std::ceil((float(level) + 1.f) / 3.f);
    for (ZMover* mover : m_listCityBack) {
        mover->currentSpeed = -0.5f * k;
    }
    for (ZMover* mover : m_listCityFore) {
        mover->currentSpeed = -k;
    }
}

// Reset comes first because it can start new tweens on the pieces and the ground; pausing before
// it would leave those running.
void ZPolesManager::PauseMovement() {
    Reset();
    engine::Tweens& tweens = host().tweens();
    tweens.Pause(gameObject());
    tweens.Pause(*m_objectTop);
    tweens.Pause(*m_objectBottom);
    if (m_objectGround) {
        tweens.Pause(*m_objectGround);
    }
    isPolePause = true;
}

// Reset rebuilds the pieces' tweens for the current level, while the barrier's own swing continues
// from where it was paused. Without a pause before it, nothing is reset.
void ZPolesManager::ResumeMovement() {
    if (!isPolePause) {
        return;
    }
    Reset();
    engine::Tweens& tweens = host().tweens();
    tweens.Resume(gameObject());
    tweens.Resume(*m_objectTop);
    tweens.Resume(*m_objectBottom);
    isPolePause = false;
}
