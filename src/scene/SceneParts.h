#pragma once

// The authored scene is built in parts, one per screen; AuthoredScene.cpp puts them together
// in the order the game's start-up needs.

#include "control/GameSceneSounds.h"
#include "control/GameSceneWidgets.h"
#include "control/ModeSet.h"
#include "control/PlayScreenLook.h"
#include "control/ShopState.h"

#include <memory>

namespace engine {
class AudioClip;
class GameObject;
class Host;
namespace ui {
class Image;
class PlayArea;
class Text;
}  // namespace ui
}  // namespace engine

class HomeShopScene;
class KVGamesceneInstance;

namespace scene {

struct PoleWorldParts;

// What the builders make for the controller, part by part; the scene hands each part to it
// whole once every screen is built.
struct GameSceneParts {
    GameSceneWidgets widgets;
    GameSceneSounds sounds;
    PlayScreenLook look;
    ShopState shop;
    ModeSet modes;
};

// What the play screen hands to the stage: widgets the jump obstacles drive, and the
// full-screen play area whose presses and releases reach the controller.
struct PlayScreenParts {
    engine::ui::Text* speedLabel = nullptr;
    // The speed label's panel, hidden until the jump obstacles show it.
    engine::GameObject* speedPanel = nullptr;
    engine::ui::Image* obstacleHint = nullptr;
    engine::ui::Text* obstacleHintCaption = nullptr;
    engine::ui::Text* obstacleHintShadow = nullptr;
    // Shown after a continue until the next attempt starts.
    engine::GameObject* continueHint = nullptr;
    engine::ui::PlayArea* playArea = nullptr;
};

// Vector sprites and colours, registered as resources ("Sprites/...").
void RegisterArt(engine::Host& host);
// Synthesised sound clips, registered as resources ("Sounds/...").
void RegisterSounds(engine::Host& host);
// One of those clips, by its path ("Sounds/...").
std::shared_ptr<engine::AudioClip> SoundAt(engine::Host& host, const char* path);
// The application manager with its configuration (links, ids, reminders, leaderboards).
void BuildAppManager(engine::Host& host);
// The play screen's canvas; fills the controller's widgets, sounds and look, the mode titles,
// the price list and the achievement levels' coins.
PlayScreenParts BuildPlayScreen(engine::Host& host, GameSceneParts& game);
// The results panel of a pole mode's run, on the play screen's canvas `screen`.
void BuildRunResultsPanel(engine::Host& host, engine::GameObject& screen, GameSceneParts& game);
// What every mode's stage is built with: the host, the controller's parts a stage fills,
// the play screen's widgets, and the world the pole modes share.
struct StageContext {
    engine::Host& host;
    GameSceneParts& game;
    const PlayScreenParts& screen;
    const PoleWorldParts& poleWorld;
};

// What every mode shares: the main camera (each mode's set-up places it) and the light.
void BuildWorld(engine::Host& host);
// Stage builders of the modes (the roster, ModeRoster.h, lists them): each builds its mode's
// scene object and templates, fills the controller's parts it owns, and gives back its mode.
// The jump stage fills the obstacle field.
KVGamesceneInstance& BuildJumpStage(const StageContext& stage);
KVGamesceneInstance& BuildClassicStage(const StageContext& stage);
KVGamesceneInstance& BuildPerspectiveStage(const StageContext& stage);
KVGamesceneInstance& BuildLevelStage(const StageContext& stage);
KVGamesceneInstance& BuildExtremeStage(const StageContext& stage);
KVGamesceneInstance& BuildExtremeFlappyStage(const StageContext& stage);
KVGamesceneInstance& BuildOnePixelStage(const StageContext& stage);
// Every offered mode's stage, into the controller's mode list by mode number.
void BuildModeStages(const StageContext& stage);
// The home screen with the agents; fills the shop's agent list, the home-screen widget
// and the home screen's own fields.
void BuildHomeScreen(engine::Host& host, GameSceneParts& game, HomeShopScene& home);
// The mode-select list, and the play screen's buttons that open it and go to the next mode
// (in the play screen's main block).
void BuildModeSelect(engine::Host& host, GameSceneParts& game);
// The skins: their records and unlock order in the shop's part, and one body per skin on the
// flying character (its own picture becomes the first skin's body).
void BuildSkins(engine::Host& host, GameSceneParts& game);
// The skin shop's panel and the world's gift box.
void BuildSkinShop(engine::Host& host, GameSceneParts& game);
// The roulette's panel.
void BuildRoulette(engine::Host& host, const GameSceneParts& game);
// The unlock screen and its manager.
void BuildUnlockScreen(engine::Host& host, const GameSceneParts& game);
// The arcade of the maker's other games, hidden until the arcade button it adds to the home
// screen opens it.
void BuildArcadePanel(engine::Host& host, GameSceneParts& game);
// The rewards manager and its offers, the reward button in front of the play and home screens,
// and the gift button of the home screen.
void BuildRewardOffers(engine::Host& host, GameSceneParts& game);
// The player's settings and their panel over the home screen (after the game services, which
// take the player's name).
void BuildSettings(engine::Host& host);

// The privacy policy page, linked from the privacy notice and the settings.
inline constexpr const char* kPrivacyPolicyUrl = "https://orvo.games/privacy";

}  // namespace scene
