/*
 * Plays the game by itself, one Update per frame: it lets go of the last tap, looks for a screen
 * to press through, then lets the planner for the running mode decide on a new tap. PressScreens
 * and the two play methods share m_pending: while a button waits to be pressed, neither play
 * method taps. The play methods copy the character's physics into a plain struct, feed the
 * obstacles to a forecast and hand both to a planner. Taps go through GameScene's ButtonDown and
 * ButtonUp, paired across frames by m_tapHeld.
 */
#include "autoplay/Autoplay.h"

#include "app/ZGameMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flight/FlightPresets.h"
#include "flight/KVCharacter.h"
#include "flight/ZPolesManager.h"
#include "modes/PWCharacter.h"
#include "modes/PWJump.h"
#include "modes/PoleModeBase.h"
#include "platformservices/HouseAds.h"
#include "shop/HomeShopScene.h"

#include <string_view>

namespace {

bool Visible(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

// The button named `name` at or under `root`, else the root's own button.
engine::ui::Button* ButtonNamed(const engine::GameObject& root, std::string_view name) {
    // The fallback to the root's own button covers a missing child as well as a child without a
    // Button. The result can still be null, which PressScreens takes as nothing to press.
    const engine::GameObject* holder = root.name() == name ? &root : root.FindChild(name);
    auto* button = holder ? holder->GetComponent<engine::ui::Button>() : nullptr;
    return button ? button : root.GetComponent<engine::ui::Button>();
}

bool AtHome() {
    return HomeShopScene::instance && HomeShopScene::instance->m_isInHome;
}

}  // namespace

void Autoplay::Update() {
    GameScene* game = GameScene::instance;
    // A paused game waits for whoever paused it.
    const bool paused = ZGameMgr::instance && ZGameMgr::instance->isPause;
    if (!game || !game->isActiveAndEnabled() || paused) {
        return;
    }
    // The release comes before any new press, so a tap lasts one played frame and two ButtonDown
    // calls always have a ButtonUp between them.
    if (m_tapHeld) {
        game->ButtonUp();
        m_tapHeld = false;
    }
    PressScreens();
    // The cast picks the planner and also fails on a null mode instance; PlayJump then finds no
    // PWJump of its own and taps nothing.
    if (const auto* poles =
            dynamic_cast<const PoleModeBase*>(game->modes().m_scriptGamesceneInstance)) {
        PlayFlap(*poles);
    } else {
        PlayJump();
    }
}

void Autoplay::PressScreens() {
    engine::ui::Button* wanted = ScreenButton();
    // A different button restarts the wait, so one button must stay wanted for the whole reaction
    // time. With frames of 0.15 s it is noted on the first and clicked on the third after that, at
    // 0.45 s. m_pending is only compared, never followed; the click goes to the button just looked
    // up.
    if (wanted != m_pending) {
        m_pending = wanted;
        m_pendingFor = 0.f;
        return;
    }
    if (!wanted) {
        return;
    }
    // Unscaled time keeps the wait running on screens that slow or stop the game's clock.
    m_pendingFor += host().time().unscaledDeltaTime;
    if (m_pendingFor >= kReactionSeconds) {
        wanted->Click();
        // If the click leaves the same button wanted, it counts as new on the next frame and waits
        // its full time again.
        m_pending = nullptr;
    }
}

engine::ui::Button* Autoplay::ScreenButton() const {
    const GameScene& game = *GameScene::instance;
    // The first match wins, so the order of these checks decides which screen is answered when
    // several are active at once.
    if (const auto* ads = host().system<platformservices::HouseAds>(); ads && ads->card()) {
        return ads->card()->closeButton();
    }
    if (Visible(game.widgets().m_objectPrivacyPolicy)) {
        // The notice takes two presses: accept first, then OK once the accept image shows the
        // ticked sprite. As the wanted button changes between them, each gets its own reaction
        // wait.
        const bool ticked = game.widgets().m_objectPrivacyPolicyAccept &&
                            game.widgets().m_objectPrivacyPolicyAccept->sprite ==
                                game.look().m_spritePrivacyPolicyAccept;
        // The OK image carries its button.
        if (ticked && game.widgets().m_objectPrivacyPolicyOK) {
            return game.widgets()
                .m_objectPrivacyPolicyOK->gameObject()
                .GetComponent<engine::ui::Button>();
        }
        return ButtonNamed(*game.widgets().m_objectPrivacyPolicy, "btn_privacy_accept");
    }
    if (Visible(game.widgets().m_objectHomeShop)) {
        return HomeButton(*game.widgets().m_objectHomeShop);
    }
    if (Visible(game.widgets().m_objectShareResultsNextLevel)) {
        return ButtonNamed(*game.widgets().m_objectShareResultsNextLevel, "btn_nextlevel");
    }
    if (Visible(game.widgets().m_objectRunResults)) {
        return ButtonNamed(*game.widgets().m_objectRunResults, "btn_retry");
    }
    return nullptr;
}

engine::ui::Button* Autoplay::HomeButton(const engine::GameObject& home) const {
    const HomeShopScene* shop = HomeShopScene::instance;
    const GameScene& game = *GameScene::instance;
    if (!shop) {
        return nullptr;
    }
    // Agents are bought in order: page back from one that cannot be had yet.
    const int index = shop->m_currentCharIndex;
    // With 3 agents unlocked, indexes 0 to 2 can be played, index 3 only if the coins cover its
    // price, and from index 4 on the bot pages back. The price is looked up only for the index
    // equal to the unlocked count.
    const bool locked = index >= shop->GetCurrentAgentUnlocked();
    const bool affordable = index == shop->GetCurrentAgentUnlocked() &&
                            game.GetCurrentCoins() >= game.shop().m_listAgents[size_t(index)].price;
    return ButtonNamed(home, locked && !affordable ? "btn_prev" : "btn_play");
}

PWCharacter* Autoplay::Character() const {
    const auto* jump =
        dynamic_cast<const PWJump*>(GameScene::instance->modes().m_scriptGamesceneInstance);
    if (!jump || !jump->m_objectCharacter) {
        return nullptr;
    }
    return jump->m_objectCharacter->GetComponent<PWCharacter>();
}

void Autoplay::PlayJump() {
    GameScene& game = *GameScene::instance;
    const auto* poles = game.widgets().m_objectPoleManager
                            ? game.widgets().m_objectPoleManager->GetComponent<ZPolesManager>()
                            : nullptr;
    if (!poles) {
        return;
    }
    // Observing comes before the checks below, so the forecast goes on learning the obstacles'
    // motion while a screen is in front or the agent is dead.
    m_forecast.Observe(*poles, game.GetLevel(), host().time().deltaTime);
    PWCharacter* character = Character();
    // A player cannot tap through a screen in front, nor play a broken or split agent.
    if (!m_forecast.ready() || m_pending || !character || !character->m_RigidBody2D ||
        !character->gameObject().activeInHierarchy() || character->m_eState == PWCHAR_STATE::DIE) {
        return;
    }
    if (m_planner.TapNow(AgentState(*character), m_forecast, host().time().fixedDeltaTime)) {
        game.ButtonDown();
        m_tapHeld = true;
    }
}

JumpPlanner::Agent Autoplay::AgentState(const PWCharacter& character) const {
    const engine::Transform& transform = character.transform();
    const engine::Rigidbody2D& body = *character.m_RigidBody2D;
    JumpPlanner::Agent agent;
    agent.x = transform.position().x;
    agent.y = transform.position().y;
    agent.velocityY = body.velocity().y;
    // A speed of 0 tells the planner there is nothing to plan, which keeps the bot from jumping on
    // the home screen.
    agent.speed = AtHome() ? 0.f : character.m_currentSpeed;
    if (const auto* collider = character.gameObject().GetComponent<engine::CircleCollider2D>()) {
        // The absolute scale keeps the radius positive for a mirrored agent. Without a circle
        // collider the struct's default radius stands.
        agent.radius =
            collider->ScaledHalfExtents(glm::abs(engine::Vec2(transform.lossyScale()))).x;
    }
    // World gravity points down the y axis while the planner wants a positive downward figure:
    // -9.81 at a gravity scale of 2 becomes 19.62.
    agent.gravity = -engine::PhysicsWorld::gravity().y * body.gravityScale();
    agent.nextJump = character.m_currentJump == 0 ? PWCharacter::kFirstJump : PWCharacter::kAirJump;
    agent.laterJump = PWCharacter::kAirJump;
    // The splitting agent's second tap breaks it into copies: it gets one jump.
    const bool splits = character.m_currentAgent == PWCharacter::kSplittingAgent;
    // The splitting agent reports 1 before its jump and 0 after it; the others report 2 at any
    // time, the most taps one plan holds.
    agent.tapsLeft = splits ? (character.m_currentJump == 0 ? 1 : 0) : 2;
    return agent;
}

void Autoplay::PlayFlap(const PoleModeBase& mode) {
    GameScene& game = *GameScene::instance;
    const KVCharacter* character = mode.m_scriptCharacter;
    // FlyerState follows the character and its body without checking, so both must be ruled out as
    // null here.
    if (m_pending || !character || !character->m_RigidBody2D || AtHome() ||
        mode.m_eModeState == MODE_STATE_LEVEL::DIE) {
        return;
    }
    // The run starts with a tap once a player has seen the row of poles.
    if (mode.m_eModeState == MODE_STATE_LEVEL::IDLE) {
        m_idleFor += host().time().unscaledDeltaTime;
        if (m_idleFor >= kReactionSeconds) {
            m_idleFor = 0.f;
            game.ButtonDown();
            m_tapHeld = true;
        }
        return;
    }
    const FlapPlanner::Flyer flyer = FlyerState(mode);
    // The flyer is read first because the forecast needs its x and radius to tell which columns
    // are still ahead.
    m_flapForecast.Observe(mode, flyer.x, flyer.radius, host().time().deltaTime);
    if (m_flapPlanner.FlapNow(flyer, m_flapForecast, host().time().fixedDeltaTime)) {
        game.ButtonDown();
        m_tapHeld = true;
    }
}

FlapPlanner::Flyer Autoplay::FlyerState(const PoleModeBase& mode) const {
    const KVCharacter& character = *mode.m_scriptCharacter;
    const engine::Rigidbody2D& body = *character.m_RigidBody2D;
    const engine::Transform& transform = character.transform();
    FlapPlanner::Flyer flyer;
    flyer.x = transform.position().x;
    flyer.y = transform.position().y;
    flyer.velocityY = body.velocity().y;
    flyer.forwardSpeed = body.velocity().x;
    if (const auto* collider = character.gameObject().GetComponent<engine::CircleCollider2D>()) {
        flyer.radius =
            collider->ScaledHalfExtents(glm::abs(engine::Vec2(transform.lossyScale()))).x;
    }
    flyer.gravity = -engine::PhysicsWorld::gravity().y * body.gravityScale();
    // The falling force is signed along y, so dividing by the mass and subtracting adds a downward
    // force to the pull: -600 on a mass of 2 turns 700 into 1000.
    flyer.fallingGravity = flyer.gravity - KVCharacter::kFallingForce / body.mass();
    const FlightPreset* preset = FindFlightPreset(GameScene::instance->modes().m_birdType);
    const float base = mode.rules().flapSpeed;
    // A preset's flapY is either added to the mode's base or used alone: base 200 and flapY 27
    // give 227 or 27. With no preset, the flap is planned at the present vertical speed.
    flyer.flapSpeed = !preset                 ? flyer.velocityY
                      : preset->flapYFromBase ? base + preset->flapY
                                              : preset->flapY;
    return flyer;
}

// Each call adds another bot with its own tap state, so one call per scene is enough.
void EnableAutoplay(engine::Host& host) {
    host.scene().CreateObject("autoplay").AddComponent<Autoplay>();
}
