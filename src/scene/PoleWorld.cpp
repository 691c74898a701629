/*
 * Builds the hidden world that the pole modes share and wires a mode to it. BuildPoleWorld
 * registers the art, then creates the character, lights, message, score emitters and spawn pool
 * under one root, recording what modes need in PoleWorldParts and filling the shared widget, shop
 * and look slots of GameSceneParts. Backdrops hang under the camera instead of that root, so they
 * are switched separately. ConnectPoleMode later copies the recorded pointers into a mode, which
 * means the world has to be built first. World and backdrops are left inactive here.
 */
#include "scene/PoleWorld.h"

#include "app/ZCameraMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flight/KCCharacterChecker.h"
#include "flight/KCCharacterDieChecker.h"
#include "flight/KVCharacter.h"
#include "flight/Parallex.h"
#include "modes/PoleModeBase.h"
#include "scene/ModeArt.h"
#include "scene/Palette.h"
#include "scene/PoleArt.h"
#include "scene/ResourcePaths.h"
#include "scene/SceneParts.h"

#include <string>

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace art = pole_sprites;

// The character waits at the first pole's gap height, 200 units before it.
constexpr Vec3 kCharacterStart{0.f, kPoleWorldDrop + 90.f, 0.f};
// Smaller than half the drawn bird: the sprite reaches 8.5 units from the centre and the circle
// 6.5, so the picture overhangs the collider by 2 units on each side.
constexpr float kCharacterRadius = 6.5f;
constexpr float kBirdSize = 17.f;
constexpr float kCharacterMass = 1.f;
// The presets that keep the scene's gravity fall with this.
constexpr float kCharacterGravity = 80.f;
// The flight preset of this game: short hops at a steady forward speed, with the skin's
// nod-and-dip animation.
constexpr int kFlightPreset = 3;
// The checkers sit under the feet and on the crown of the character.
constexpr Vec2 kCheckerSize{6.f, 2.f};
// Both checker centres lie just inside the collision circle: 0.5 above its lowest point at -6.5,
// and 1 below its highest at 6.5. Changing the radius means moving these too.
constexpr float kCheckerDrop = -6.f;
constexpr float kDieCheckerRise = 5.5f;

constexpr float kTrailSeconds = 0.3f;
constexpr float kTrailWidth = 5.f;

constexpr float kSpotRange = 70.f;

constexpr float kMessageSize = 16.f;
// The positive z puts the shadow deeper than the text, in addition to its lower sorting order.
constexpr Vec3 kMessageShadowDrop{1.2f, -1.2f, 0.5f};
constexpr Vec3 kMessageCoinOffset{30.f, 0.f, 0.f};
constexpr float kMessageCoinSize = 12.f;

// Drawing order among the pole world's flat renderers.
constexpr int kOrderCharacter = 20;
// The gaps between these orders are used: the trails draw at kOrderCharacter - 1 and the message
// shadow at kOrderMessage - 1, so 19 and 29 are already taken.
constexpr int kOrderEffects = 25;
constexpr int kOrderMessage = 30;

// The classic backdrop, drifting left slower than the street: far hills and nearer clouds,
// long enough for a long run.
const BackdropRow kHills{"hillsLayer", art::kHills, {300.f, 75.f},
                         -80.f,        880.f,       290.f,
                         24,           6.f,         palette::Hex(0xFFFFFF, 0.45f)};
const BackdropRow kClouds{"cloudsLayer",
                          sprites::kCloud,
                          {70.f, 35.f},
                          70.f,
                          860.f,
                          190.f,
                          36,
                          12.f,
                          palette::Hex(0xFFFFFF, 0.8f)};
// The first piece of a row starts left of the camera's centre, and the others follow to the right
// of it.
constexpr float kBackdropStartX = -150.f;

// The sprite is looked up by path, so the art behind that path has to be registered before this is
// called.
engine::SpriteRenderer& AddSprite(engine::Host& host, GameObject& object, const char* sprite,
                                  Vec2 size, int order, const Color& color = Color(1.f)) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = host.resources().Get<engine::Sprite>(sprite);
    renderer.size = size;
    renderer.sortingOrder = order;
    renderer.SetColor(color);
    return renderer;
}

// The feather and score bursts share gravity, particle cap and sorting order here; callers vary
// only colour, size, speed and lifetime.
engine::ParticleSystem& AddEmitter(GameObject& object, const Color& color, float size, float speed,
                                   float lifetime) {
    auto& emitter = object.AddComponent<engine::ParticleSystem>();
    emitter.startColor = color;
    emitter.startSize = size;
    emitter.startSpeed = speed;
    emitter.startLifetime = lifetime;
    emitter.gravityModifier = 20.f;
    emitter.maxParticles = 96;
    emitter.sortingOrder = kOrderEffects;
    return emitter;
}

// Called with drops of 2 and -2. At a width of 5 the strips cover about -0.5 to 4.5 and -4.5 to
// 0.5, so they overlap by one unit and read as a single band about 9 units high behind the bird.
void AddTrail(GameObject& holder, const std::string& name, float drop, const Color& color) {
    GameObject& object = holder.CreateChild(name);
    object.transform().SetLocalPosition({-2.f, drop, 1.f});
    auto& trail = object.AddComponent<engine::TrailRenderer>();
    trail.time = kTrailSeconds;
    trail.startWidth = kTrailWidth;
    trail.minVertexDistance = 1.5f;
    trail.SetColor(color);
    trail.sortingOrder = kOrderCharacter - 1;
}

// The checker is a child of the character, so it moves along with it and carries the same tag. The
// caller adds the behaviour that reacts to contacts.
GameObject& AddChecker(GameObject& character, const char* name, float y) {
    GameObject& checker = character.CreateChild(name);
    checker.SetTag("Player");
    checker.transform().SetLocalPosition({0.f, y, 0.f});
    checker.AddComponent<engine::BoxCollider2D>().SetSize(kCheckerSize);
    return checker;
}

// The first skin, until the skin shop brings the others: the round chick, which flaps with a
// nod up and a dip down and squashes flat on the floor.
ShopBird FirstSkin(engine::Host& host, GameObject& body) {
    // The skin only points at the bird object; copies of it, such as the one in the shop's list,
    // refer to the same body.
    ShopBird skin;
    skin.objectCharacter = &body;
    skin.imagePortrait = host.resources().Get<engine::Sprite>(art::kBird);
    skin.m_textCharacterName = "Chick";
    skin.colorTrailStart = palette::Hex(0xFFFFFF, 0.7f);
    // The same white as the start colour with zero opacity, so a blend between the two changes
    // only the transparency.
    skin.colorTrailEnd = palette::Hex(0xFFFFFF, 0.f);
    skin.colorFeathers = palette::kGoldLight;
    skin.colorScore = palette::kGold;
    skin.willFlat = true;
    skin.flipAnimType = ShopBirdFlapAnimType::FLAPPY;
    return skin;
}

// Expects the game's widgets to be filled in already, because the coin bar is read from them. It
// also publishes the character, its root, the flight preset and the first skin through the game
// parts.
KVCharacter& BuildCharacter(engine::Host& host, GameObject& world, GameSceneParts& game) {
    // The root is a sibling of the character, not its parent. Both start at the same point, and
    // the root stays there when the character flies off.
    GameObject& root = world.CreateChild("objectCharacterRoot");
    root.transform().SetPosition(kCharacterStart);
    game.widgets.m_objectCharacterRoot = &root;
    game.modes.m_birdType = kFlightPreset;

    GameObject& object = world.CreateChild("scriptCharacter");
    object.SetTag("Player");
    object.transform().SetPosition(kCharacterStart);
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    body.SetMass(kCharacterMass);
    body.SetGravityScale(kCharacterGravity);
    // While the body is kinematic, gravity does not pull it, so the character hangs at its start
    // height despite the gravity scale set above.
    body.SetIsKinematic(true);
    object.AddComponent<engine::CircleCollider2D>().SetRadius(kCharacterRadius);

    GameObject& bird = object.CreateChild("objectBird");
    AddSprite(host, bird, art::kBird, Vec2(kBirdSize), kOrderCharacter);
    const ShopBird skin = FirstSkin(host, bird);
    // Assigning replaces the whole list, leaving this skin as the only entry.
    game.shop.m_listShopBirds = {skin};

    GameObject& trails = object.CreateChild("objectTrail");
    AddTrail(trails, "trailTop", 2.f, skin.colorTrailStart);
    AddTrail(trails, "trailBottom", -2.f, skin.colorTrailStart);

    GameObject& feathers = object.CreateChild("particleSystem");
    auto& emitter = AddEmitter(feathers, skin.colorFeathers, 3.f, 40.f, 0.7f);

    auto& character = object.AddComponent<KVCharacter>();
    game.widgets.m_scriptCharacter = &character;
    character.m_RigidBody2D = &body;
    character.m_objectTrail = &trails;
    // The names must match those given to AddTrail above; rename them in both places.
    character.m_TrailRenderers = {
        trails.FindChild("trailTop")->GetComponent<engine::TrailRenderer>(),
        trails.FindChild("trailBottom")->GetComponent<engine::TrailRenderer>()};
    character.m_particleSystem = &emitter;
    character.m_audioFlap = SoundAt(host, sounds::kJump);
    character.m_audioBumpCoin = SoundAt(host, sounds::kCoin);
    // The bar is optional; without it the character's coin bar rectangle is left untouched.
    if (game.widgets.m_objectFullBar) {
        character.m_CoinBarRect =
            game.widgets.m_objectFullBar->GetComponent<engine::ui::RectTransform>();
    }

    // The checkers come after the KVCharacter component because the one at the feet needs a
    // pointer to it. The one on the crown is given no such pointer.
    AddChecker(object, "characterChecker", kCheckerDrop)
        .AddComponent<KCCharacterChecker>()
        .m_scriptCharacter = &character;
    AddChecker(object, "characterDieChecker", kDieCheckerRise)
        .AddComponent<KCCharacterDieChecker>();
    return character;
}

// The pole modes tint the game's one directional light; the spot light glows around the
// character at night.
void BuildLights(engine::Host& host, GameObject& character, PoleWorldParts& parts) {
    // A scene without this object is accepted: the directional light keeps its initial value,
    // which ConnectPoleMode passes on to the mode.
    if (GameObject* sun = host.scene().Find("DirectionalLight")) {
        parts.directionalLight = sun->GetComponent<engine::Light>();
    }
    // As a child of the character the light follows it without further code. It starts switched
    // off, and the whole object is recorded so that a mode can toggle it.
    GameObject& spot = character.CreateChild("spotLight");
    spot.transform().SetLocalPosition({0.f, 0.f, 2.f});
    auto& glow = spot.AddComponent<engine::Light>();
    glow.type = engine::Light::Type::Spot;
    glow.range = kSpotRange;
    glow.SetColor(palette::Hex(0xFFE9A8, 0.6f));
    spot.SetActive(false);
    parts.spotLight = &spot;
}

// Sets only the style, no words. Text and shadow both come through here, so their letters have the
// same size and line up.
engine::TextMesh& AddWord(GameObject& object, const Color& color, int order) {
    auto& text = object.AddComponent<engine::TextMesh>();
    text.characterSize = kMessageSize;
    text.SetColor(color);
    text.sortingOrder = order;
    // The message reads the same under every light colour.
    text.material().lit = false;
    return text;
}

// The message object carries the main text itself, with shadow and coin as children, so moving it
// moves all three. The shadow is a separate TextMesh and needs the same words set on it.
void BuildMessage(engine::Host& host, GameObject& world, PoleWorldParts& parts) {
    GameObject& message = world.CreateChild("objectMessage");
    AddWord(message, palette::kWhite, kOrderMessage);
    GameObject& shadow = message.CreateChild("objectMessageShadow");
    shadow.transform().SetLocalPosition(kMessageShadowDrop);
    AddWord(shadow, palette::kTextShadow, kOrderMessage - 1);
    GameObject& coin = message.CreateChild("objectCoin");
    coin.transform().SetLocalPosition(kMessageCoinOffset);
    AddSprite(host, coin, sprites::kCoin, Vec2(kMessageCoinSize), kOrderMessage);
    parts.message = &message;
    parts.messageShadow = &shadow;
    parts.messageCoin = &coin;
}

// The two bursts differ only in colour, gold for the first and white for the second.
void BuildScoreEmitters(GameObject& world, GameSceneParts& game) {
    GameObject& first = world.CreateChild("particleScore1");
    game.widgets.m_particleScore1 = &AddEmitter(first, palette::kGold, 2.5f, 50.f, 0.6f);
    GameObject& second = world.CreateChild("particleScore2");
    game.widgets.m_particleScore2 = &AddEmitter(second, palette::kWhite, 2.5f, 50.f, 0.6f);
}

// The pieces are children of one layer and the Parallex component sits on that layer, so the row
// scrolls as a unit and keeps its spacing.
Parallex& BuildBackdropRow(engine::Host& host, GameObject& backdrop, const BackdropRow& row) {
    GameObject& layer = backdrop.CreateChild(row.name);
    layer.transform().SetLocalPosition({0.f, row.y, row.depth});
    for (int i = 0; i < row.count; ++i) {
        GameObject& piece = layer.CreateChild(std::string(row.name) + "_" + std::to_string(i));
        // Repeats three heights so the row does not look ruled. For the clouds, 35 units high, the
        // lifts are 0, 6.3 and 12.6, then 0 again at the fourth piece.
        const float lift = (i % 3) * 0.18f * row.size.y;
        // With a spacing of 100, for example, the pieces would stand at -150, -50, 50 and so on.
        piece.transform().SetLocalPosition({kBackdropStartX + row.spacing * float(i), lift, 0.f});
        AddSprite(host, piece, row.sprite, row.size, kOrderBackdrop, row.tint);
    }
    auto& parallax = layer.AddComponent<Parallex>();
    parallax.parallaxSpeed = {row.speed, 0.f, 0.f};
    return parallax;
}

// Layers are returned in the order of the rows. Without a camera there is nothing to hang them on,
// so the result is a default backdrop with no layers, and callers must check its root.
PoleBackdrop BuildBackdrop(engine::Host& host, GameObject* camera, const char* name,
                           std::initializer_list<BackdropRow> rows) {
    PoleBackdrop backdrop;
    if (!camera) {
        return backdrop;
    }
    backdrop.root = &camera->CreateChild(name);
    for (const BackdropRow& row : rows) {
        backdrop.layers.push_back(&BuildBackdropRow(host, *backdrop.root, row));
    }
    backdrop.root->SetActive(false);
    return backdrop;
}

}  // namespace

PoleWorldParts BuildPoleWorld(engine::Host& host, GameSceneParts& game) {
    // Registration comes first because the builders below fetch sprites by path.
    pole_sprites::RegisterPoleArt(host.resources());
    mode_sprites::RegisterModeArt(host.resources());
    PoleWorldParts parts;
    GameObject& world = host.scene().CreateObject("PoleWorld");
    // The character is built before the lights because the spot light becomes its child.
    KVCharacter& character = BuildCharacter(host, world, game);
    parts.character = &character;
    BuildLights(host, character.gameObject(), parts);
    BuildMessage(host, world, parts);
    BuildScoreEmitters(world, game);
    // The pool sits at kPoleWorldDrop and the character starts 90 above that same value, so a
    // change to the constant shifts both together.
    GameObject& pool = world.CreateChild("rootSpawnedObjects");
    pool.transform().SetLocalPosition({0.f, kPoleWorldDrop, 0.f});
    parts.poolRoot = &pool;
    game.look.m_listTextMultiplierColor = {palette::kWhite, palette::kSun, palette::kOrange,
                                           palette::kPink};
    parts.root = &world;
    // The backdrops ride with the camera.
    if (ZCameraMgr* camera = host.scene().FindObjectOfType<ZCameraMgr>(true)) {
        // If no camera manager is found, this keeps its initial value and the backdrop builder is
        // left to handle the absence.
        parts.camera = &camera->gameObject();
    }
    parts.classicBackdrop = BuildBackdrop(host, parts.camera, "poleBackdrop", {kHills, kClouds});
    world.SetActive(false);
    // Runs last, so it receives the parts with root, pool, character and camera already recorded.
    BuildPoleTemplates(host, parts);
    return parts;
}

// Gives a mode its own scenery under the same camera, hidden at first like the classic one. The
// stage's pole world must already hold the camera.
PoleBackdrop BuildModeBackdrop(const StageContext& stage, const char* name,
                               std::initializer_list<BackdropRow> rows) {
    return BuildBackdrop(stage.host, stage.poleWorld.camera, name, rows);
}

// Copies pointers as they stand at the time of the call, so later changes to the parts do not
// reach the mode. Modes connected from the same stage share one character, pool, message and set
// of templates.
void ConnectPoleMode(PoleModeBase& mode, const StageContext& stage, const PoleBackdrop& backdrop) {
    const PoleWorldParts& world = stage.poleWorld;
    GameSceneParts& game = stage.game;
    mode.m_scriptCharacter = world.character;
    mode.m_prefabPoles = world.poleTemplate;
    mode.m_prefabBlock = world.blockTemplate;
    mode.m_prefabCoin = world.coinTemplate;
    mode.m_rootSpawnedObjects = world.poolRoot;
    // The list starts afresh, so connecting again adds no duplicates. The backdrop's root is
    // listed separately because it hangs under the camera and does not follow the world's active
    // state.
    mode.m_listPoleWorld = {world.root};
    if (backdrop.root) {
        mode.m_listPoleWorld.push_back(backdrop.root);
    }
    mode.m_listParallax = backdrop.layers;
    mode.m_objectCoin = world.messageCoin;
    mode.m_objectMessage = world.message;
    mode.m_objectMessageShadow = world.messageShadow;
    mode.m_spotLight = world.spotLight;
    mode.m_directionalLight = world.directionalLight;
    // The bar may be absent, as in BuildCharacter; the mode then gets a null image.
    mode.m_imageFullBar = game.widgets.m_objectFullBar
                              ? game.widgets.m_objectFullBar->GetComponent<engine::ui::Image>()
                              : nullptr;
    mode.m_colorFullBarYellow = game.look.m_colorFullBarYellow;
    mode.m_colorFullBarFull = game.look.m_colorFullBarFull;
}

}  // namespace scene
