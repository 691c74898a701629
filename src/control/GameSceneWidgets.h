#pragma once

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Renderer;
class TextMesh;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class KVCharacter;
class ZAnimScaler;

// The scene's widgets and objects that GameScene shows, hides and writes: the scene builder
// fills them in once, before the scene starts, and play only reads them. Any may be missing
// (null) in a scene that does not build it.
struct GameSceneWidgets {
    // Play screen.
    engine::GameObject* m_objectPoleManager = nullptr;
    engine::ui::Text* m_textScore = nullptr;
    engine::ui::Text* m_textScoreShadow = nullptr;
    engine::ui::Text* m_textBest = nullptr;
    engine::ui::Text* m_textLevel = nullptr;
    engine::ui::Text* m_textTries2 = nullptr;
    engine::ui::Text* m_textHit = nullptr;
    engine::ui::Text* m_textMiss = nullptr;
    engine::GameObject* m_objectMiss = nullptr;
    engine::GameObject* m_objectEarned = nullptr;
    engine::GameObject* m_objectNoInternet = nullptr;
    engine::GameObject* m_objectWatchVideo = nullptr;
    engine::GameObject* m_objectSuccess = nullptr;
    engine::GameObject* m_objectTarget = nullptr;
    engine::GameObject* m_objectTutorial = nullptr;
    std::vector<engine::GameObject*> m_listButtons;

    // Success panel.
    engine::GameObject* m_objectShareResults = nullptr;
    engine::GameObject* m_objectShareResultsNextLevel = nullptr;
    engine::GameObject* m_objectSuccessParticles = nullptr;
    engine::ui::Text* m_textResultsScore = nullptr;
    engine::ui::Text* m_textResultsDesc = nullptr;

    // Privacy panel.
    engine::GameObject* m_objectPrivacyPolicy = nullptr;
    engine::ui::Image* m_objectPrivacyPolicyAccept = nullptr;
    engine::ui::Image* m_objectPrivacyPolicyOK = nullptr;
    // The home screen's play button pops once the privacy notice is accepted.
    ZAnimScaler* m_scriptAnimScaler = nullptr;

    // Coin bar.
    engine::GameObject* m_objectFullBar = nullptr;
    engine::TextMesh* m_textMeshCoin = nullptr;
    engine::TextMesh* m_textMeshCoinShadow = nullptr;
    engine::ui::Image* m_rendererTutorial = nullptr;

    // Screens.
    engine::GameObject* m_objectHomeShop = nullptr;
    engine::GameObject* m_objectModeSelect = nullptr;
    engine::GameObject* m_objectShop = nullptr;
    // The score block, the best-score block and the main block of the play screen.
    engine::GameObject* m_rootUIScore = nullptr;
    engine::GameObject* m_rootUIBestScore = nullptr;
    engine::GameObject* m_rootMain = nullptr;
    engine::GameObject* m_objectChangeModeBtn = nullptr;
    // The pole modes' character, which ResetCamera places the camera by.
    KVCharacter* m_scriptCharacter = nullptr;
    // Recoloured by CamBkgColorSetByHexCode, in this order.
    std::vector<engine::Renderer*> m_listCloudRenderers;

    // Skins.
    engine::GameObject* m_objectBox = nullptr;
    engine::GameObject* m_objectTree = nullptr;
    engine::GameObject* m_objectReadyUnlock = nullptr;
    engine::GameObject* m_objectCharParticle = nullptr;
    engine::ui::Text* m_textHit2 = nullptr;
    engine::ui::Text* m_textName = nullptr;

    // The pole modes' flight: the character's start, the emitters a scored pole fires and the
    // bottle a rising floor climbs to.
    engine::GameObject* m_objectCharacterRoot = nullptr;
    engine::ParticleSystem* m_particleScore1 = nullptr;
    engine::ParticleSystem* m_particleScore2 = nullptr;
    engine::GameObject* m_objectBottle = nullptr;

    // Run results panel.
    engine::GameObject* m_objectRunResults = nullptr;
    engine::ui::Text* m_textRunScore = nullptr;
    engine::ui::Text* m_textRunBest = nullptr;
};
