#pragma once

// The authored scene is built in parts, one per screen; AuthoredScene.cpp puts them together
// in the order the game's start-up needs.

namespace engine {
class GameObject;
class Host;
namespace ui {
class Image;
class PlayArea;
class Text;
}  // namespace ui
}  // namespace engine

class GameScene;
class HomeShopScene;

namespace scene {

// What the play screen hands to the stage: widgets the jump obstacles drive, and the
// full-screen play area whose presses and releases reach the controller.
struct PlayScreenParts {
    engine::ui::Text* speedLabel = nullptr;
    engine::ui::Image* obstacleHint = nullptr;
    engine::ui::PlayArea* playArea = nullptr;
};

// Vector sprites and colours, registered as resources ("Sprites/...").
void RegisterArt(engine::Host& host);
// Synthesised sound clips, registered as resources ("Sounds/...").
void RegisterSounds(engine::Host& host);
// The application manager with its configuration (links, ids, reminders, leaderboards).
void BuildAppManager(engine::Host& host);
// The play screen's canvas; fills the controller's widget fields.
PlayScreenParts BuildPlayScreen(engine::Host& host, GameScene& game);
// Camera, light and the jump stage with its mode; fills the controller's mode list and
// obstacle fields.
void BuildJumpStage(engine::Host& host, GameScene& game, const PlayScreenParts& screen);
// The home screen with the agents; fills the controller's agent list and home-screen field
// and the home screen's own fields.
void BuildHomeScreen(engine::Host& host, GameScene& game, HomeShopScene& home);
// The skins: their records and unlock order in the controller, and one body per skin under a
// hidden holder (returned) that the flying character takes.
engine::GameObject& BuildSkins(engine::Host& host, GameScene& game);
// The skin shop's panel and the world's gift box.
void BuildSkinShop(engine::Host& host, GameScene& game);
// The roulette's panel.
void BuildRoulette(engine::Host& host, const GameScene& game);
// The unlock screen and its manager.
void BuildUnlockScreen(engine::Host& host, const GameScene& game);
// The arcade of the maker's other games, hidden until the arcade button it adds to the home
// screen opens it.
void BuildArcadePanel(engine::Host& host, GameScene& game);

}  // namespace scene
