/*
 * Runs a pole flight from set-up to death for modes that supply a rules record and override its
 * hooks. Set-up resets the pool, character and camera, lays the opening poles and blocks and
 * leaves the state at IDLE; the first tap switches to INGAME, where updates drive the speed and
 * camera until a death sets DIE. ContinueRun leads from DIE back to IDLE without rebuilding the
 * level. Poles are laid along a cursor of currentX, currentXIndex and m_currentPoleY, which
 * SpawnPole reads and advances in a fixed order.
 */
#include "modes/PoleModeBase.h"

#include "app/ZCameraMgr.h"
#include "app/ZObjectMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "flight/KVCharacter.h"
#include "flight/Parallex.h"
#include "flight/PoleObject.h"
#include "flight/StageBlock.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

// The sky of a mode whose light paints the background, while the light has its base colour.
constexpr engine::Color kBaseSky{0x87 / 255.f, 0xF8 / 255.f, 0xF3 / 255.f, 1.f};
// Off screen until a death.
constexpr engine::Vec3 kMessageAway{-9999.f, 0.f, 0.f};
constexpr engine::Vec3 kMessageOffset{25.f, 0.f, 0.f};
constexpr float kMessageHighest = 124.6f;
constexpr float kMessageRise = 7.f;
constexpr float kMessageSeconds = 0.5f;
constexpr float kCoinFadeDelay = 0.2f;
constexpr float kCoinFadeSeconds = 0.5f;
// A continued run waits this far before the pole it had yet to pass, a little under the
// middle of its gap, so that one flap carries it through.
constexpr float kContinueLead = 30.f;
constexpr float kContinueBelowGap = 8.f;
// A passed pole this far behind the character is out of every pole mode's view (the widest
// side view shows about 110 units either side of the character; the perspective camera looks
// ahead from 160 behind it).
constexpr float kHandBackDistance = 300.f;

// Death exclamations by a draw from [0, 100): the first whose bound the draw reaches.
struct DeathWord {
    int from;
    const char* word;
};
// Bounds must fall from entry to entry, and the last must be 0 so that the search finds a word for
// every draw: 50 fails 81 and 61 and stops at 41, "Oh!".
constexpr std::array<DeathWord, 5> kDeathWords{
    {{81, "Ouch"}, {61, "Woops"}, {41, "Oh!"}, {21, "Noo!"}, {0, "Waaa"}}};

GameScene& Game() {
    return *GameScene::instance;
}

void SetWord(engine::GameObject* object, const char* word) {
    if (auto* text = object ? object->GetComponent<engine::TextMesh>() : nullptr) {
        text->SetText(word);
    }
}

}  // namespace

void PoleModeBase::OnCreate() {
    const PoleModeRules& r = rules();
    engine::Random& random = host().random();
    m_currentPoleY = random.RangeFloat(r.minHeight, r.maxHeight);
    // Starting in DIE makes the first set-up run in full, even a soft one, and has taps ignored
    // until then.
    m_eModeState = MODE_STATE_LEVEL::DIE;
    m_currentSpawnTuningCount = random.RangeInt(0, std::max(1, int(m_listSpawnTuning.size())));
    m_currentSpawnTuningTypeCount = 0;
}

void PoleModeBase::BuildPools() {
    ZObjectMgr* pool = ZObjectMgr::Instance();
    const PoleModeRules& r = rules();
    for (auto [prefab, count] :
         {std::pair{m_prefabPoles, r.poolPoles}, std::pair{m_prefabBlock, r.poolBlocks},
          std::pair{m_prefabCoin, r.poolCoins}}) {
        if (prefab && count > 0) {
            pool->Reserve(prefab->name(), unsigned(count), m_rootSpawnedObjects);
        }
    }
}

// The order matters: the character is reset before the camera, which takes its x from it, the pool
// before the level is built from it, and AfterSetup comes last so that overrides find the new
// poles and blocks in place.
void PoleModeBase::Gamescene_Setuplevel(bool hardreset) {
    if (!m_poolsBuilt) {
        m_poolsBuilt = true;
        BuildPools();
    }
    GameScene& game = Game();
    const PoleModeRules& r = rules();
    if (r.backgroundCode || r.cloudsCode) {
        game.CamBkgColorSetByHexCode(r.backgroundCode ? r.backgroundCode : "",
                                     r.cloudsCode ? r.cloudsCode : "");
    }
    BeforeSetup();
    // A soft set-up of a level still waiting for its first tap keeps that level; a run just
    // continued is IDLE as well and is kept too.
    if (!hardreset && m_eModeState == MODE_STATE_LEVEL::IDLE) {
        return;
    }
    SetSpotLight(false);
    if (m_objectMessage) {
        m_objectMessage->transform().SetLocalPosition(kMessageAway);
    }
    SetLightColor(0);
    if (m_imageFullBar && r.colorsCoinBar) {
        const bool short_ = game.GetCurrentCoins() < game.GetCurrentShopPrice();
        m_imageFullBar->SetColor(short_ ? m_colorFullBarYellow : m_colorFullBarFull);
    }
    m_scriptCharacter->SetFlightRules(r.flight);
    ResetCharacter();
    m_currentPoleY =
        host().random().RangeFloat(r.minHeight + r.startMargin, r.maxHeight - r.startMargin);
    PlaceCamera(r.camera.idle);

    gameObject().SetActive(true);
    for (engine::GameObject* shared : m_listPoleWorld) {
        shared->SetActive(true);
    }
    ZObjectMgr::Instance()->ResetAll();
    // The new level draws its poles from the same pool; a stale entry here would let
    // HandBackPassedPoles switch off one of them.
    m_polesOut.Clear();
    BuildLevel();
    transform().SetLocalEulerAngles(engine::Vec3(0.f));
    m_eModeState = MODE_STATE_LEVEL::IDLE;
    game.SetState(GAME_STATE::IDLE);
    for (Parallex* layer : m_listParallax) {
        layer->SetFlightRules(r.flight);
        layer->Reset();
    }
    AfterSetup();
}

void PoleModeBase::BuildLevel() {
    SpawnLevel();
    SpawnInitialBlocks();
}

void PoleModeBase::SpawnLevel() {
    currentX = rules().firstX;
    currentXIndex = 0;
    for (int i = 0; i < rules().openingPoles; ++i) {
        SpawnPole();
    }
}

void PoleModeBase::SpawnInitialBlocks() {
    m_currentBlockX = rules().firstBlockX;
    for (int i = 0; i < rules().openingBlocks; ++i) {
        SpawnBlock();
    }
}

engine::Vec3 PoleModeBase::CharacterStart() const {
    const GameScene& game = Game();
    return game.widgets().m_objectCharacterRoot
               ? game.widgets().m_objectCharacterRoot->transform().position()
               : m_scriptCharacter->transform().position();
}

void PoleModeBase::ResetCharacter() {
    ResetCharacterAt(CharacterStart());
}

// Leaves the character kinematic and hovering until the first tap. The position is set before the
// tween is made, because the hover swings between that height and hoverRise above it; cancelling
// first stops an earlier hover from pulling at the same height.
void PoleModeBase::ResetCharacterAt(const engine::Vec3& at) {
    KVCharacter& character = *m_scriptCharacter;
    character.Reset();
    character.transform().SetPosition(at);
    if (engine::Rigidbody2D* body = character.m_RigidBody2D) {
        body->SetIsKinematic(true);
        body->SetVelocity({0.f, 0.f});
        body->SetAngularVelocity(0.f);
        const FlightPreset* preset = FindFlightPreset(Game().modes().m_birdType);
        if (rules().presetGravity && preset && preset->gravityScale) {
            body->SetGravityScale(*preset->gravityScale);
        }
    }
    engine::Tweens& tweens = host().tweens();
    engine::GameObject& object = character.gameObject();
    tweens.Cancel(object);
    tweens
        .MoveLocalY(object, object.transform().localPosition().y + rules().hoverRise,
                    rules().hoverSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::PingPong);
}

// Returns to IDLE rather than INGAME, so the run resumes on the next tap by the same path as a
// fresh one. With the next pole at x 1000 and y 60 the character waits at 970 and 52; without one
// it waits at the x of its death and the start height.
bool PoleModeBase::ContinueRun() {
    if (m_eModeState != MODE_STATE_LEVEL::DIE) {
        return false;
    }
    engine::Vec3 at = CharacterStart();
    at.x = m_deathX;
    if (PoleObject* pole = NextPoleToPass()) {
        pole->OpenGap();
        const engine::Vec3 gap = pole->transform().position();
        at.x = gap.x - kContinueLead;
        at.y = gap.y - kContinueBelowGap;
    }
    ResetCharacterAt(at);
    if (m_objectMessage) {
        host().tweens().Cancel(*m_objectMessage);
        m_objectMessage->transform().SetLocalPosition(kMessageAway);
    }
    m_eModeState = MODE_STATE_LEVEL::IDLE;
    // Gamescene_Update does not follow the character in IDLE, so the camera is moved to the new
    // place here.
    FollowCamera();
    return true;
}

// Scans the pool's copies and takes the leftmost active pole not marked isHit; null when none
// qualifies.
PoleObject* PoleModeBase::NextPoleToPass() const {
    const auto copies = ZObjectMgr::Instance()->objectContainer.find(m_prefabPoles->name());
    if (copies == ZObjectMgr::Instance()->objectContainer.end()) {
        return nullptr;
    }
    PoleObject* next = nullptr;
    for (engine::GameObject* copy : copies->second) {
        auto* pole = copy->activeInHierarchy() ? copy->GetComponent<PoleObject>() : nullptr;
        if (pole && !pole->isHit &&
            (!next || pole->transform().position().x < next->transform().position().x)) {
            next = pole;
        }
    }
    return next;
}

engine::Camera* PoleModeBase::GameCamera() const {
    return ZCameraMgr::instance ? ZCameraMgr::instance->gameObject().GetComponent<engine::Camera>()
                                : nullptr;
}

// Only x is relative to the character; y and z are used as the rules give them. Projection::Keep
// leaves the lens type as it was, but the size is still written.
void PoleModeBase::PlaceCamera(const engine::Vec3& offset) {
    if (!ZCameraMgr::instance) {
        return;
    }
    const PoleCameraRig& rig = rules().camera;
    engine::Transform& camera = ZCameraMgr::instance->transform();
    camera.SetLocalEulerAngles(rig.rotation);
    if (engine::Camera* lens = GameCamera()) {
        if (rig.projection != Projection::Keep) {
            lens->orthographic = rig.projection == Projection::Orthographic;
        }
        lens->orthographicSize = rig.size;
    }
    const float x = m_scriptCharacter->transform().position().x + offset.x;
    camera.SetPosition({x, offset.y, offset.z});
}

void PoleModeBase::FollowCamera() {
    if (ZCameraMgr::instance) {
        const engine::Vec3& flying = rules().camera.flying;
        const float x = m_scriptCharacter->transform().position().x + flying.x;
        ZCameraMgr::instance->transform().SetPosition({x, flying.y, flying.z});
    }
}

// The first tap both starts the run and flaps: the body must stop being kinematic before the check
// at the end, or that tap would give no lift.
void PoleModeBase::Gamescene_ButtonDown() {
    if (m_eModeState == MODE_STATE_LEVEL::DIE) {
        return;
    }
    engine::Rigidbody2D* body = m_scriptCharacter->m_RigidBody2D;
    if (m_eModeState == MODE_STATE_LEVEL::IDLE) {
        m_eModeState = MODE_STATE_LEVEL::INGAME;
        body->SetIsKinematic(false);
        // A run sets off at the mode's speed, a continued one too: past a level's last pole
        // the mode no longer drives the speed, and the character coasts on what it has.
        DriveForwardSpeed();
        OnRunStarted();
    }
    SetParallax(true);
    if (ZCameraMgr::instance) {
        host().tweens().Cancel(ZCameraMgr::instance->gameObject());
    }
    if (!body->isKinematic()) {
        m_scriptCharacter->Flap(rules().flapSpeed);
    }
}

void PoleModeBase::Gamescene_Update() {
    if (m_eModeState != MODE_STATE_LEVEL::INGAME) {
        return;
    }
    if (DrivesForwardSpeed()) {
        DriveForwardSpeed();
    }
    FollowCamera();
}

// The rules' forwardSpeed points to a field of the bird's preset, such as perspectiveSpeed. A
// missing preset, field or value leaves the body's speed alone, and the vertical part is kept so
// that flaps and gravity go on.
void PoleModeBase::DriveForwardSpeed() {
    const FlightPreset* preset = FindFlightPreset(Game().modes().m_birdType);
    engine::Rigidbody2D* body = m_scriptCharacter->m_RigidBody2D;
    if (preset && rules().forwardSpeed && body) {
        if (const std::optional<float>& speed = preset->*rules().forwardSpeed) {
            body->SetVelocity({*speed, body->velocity().y});
        }
    }
}

void PoleModeBase::Gamescene_Die() {
    if (m_eModeState == MODE_STATE_LEVEL::DIE) {
        return;
    }
    engine::Tweens& tweens = host().tweens();
    // Tied to the mode's object and not to the coin, so cancelling the coin's tweens in
    // ShowDeathMessage does not remove this fade.
    tweens.DelayedCall(
        kCoinFadeDelay, [this] { Coin_Fadeout(); }, &gameObject());
    m_deathX = m_scriptCharacter->transform().position().x;
    ShowDeathMessage();
    SetParallax(false);
    m_eModeState = MODE_STATE_LEVEL::DIE;
}

void PoleModeBase::ShowDeathMessage() {
    engine::Tweens& tweens = host().tweens();
    if (m_objectCoin) {
        tweens.Cancel(*m_objectCoin);
        // The coin paid for the failure shows again with the message.
        tweens.Alpha(*m_objectCoin, 1.f, 0.f);
    }
    if (!m_objectMessage) {
        return;
    }
    engine::Vec3 at = m_scriptCharacter->transform().position() + kMessageOffset;
    // The highest place is a height among the poles, whose frame is the pool's root.
    const float poleFloor =
        m_rootSpawnedObjects ? m_rootSpawnedObjects->transform().position().y : 0.f;
    // With the pool's root at y -50 the cap is 74.6, so a death at 100 shows its message at 74.6.
    at.y = std::min(at.y, poleFloor + kMessageHighest);
    m_objectMessage->transform().SetPosition(at);
    if (auto* text = m_objectMessage->GetComponent<engine::TextMesh>()) {
        engine::Color color = text->color();
        color.a = 1.f;
        text->SetColor(color);
    }
    tweens.Move(*m_objectMessage, at + engine::Vec3(0.f, kMessageRise, 0.f), kMessageSeconds)
        .SetEase(engine::Ease::OutQuad)
        .SetOnComplete([this] { Coin_Fadeout(); });
    const int draw = host().random().RangeInt(0, 100);
    const auto word = std::find_if(kDeathWords.begin(), kDeathWords.end(),
                                   [draw](const DeathWord& entry) { return draw >= entry.from; });
    SetWord(m_objectMessage, word->word);
    SetWord(m_objectMessageShadow, word->word);
}

void PoleModeBase::Coin_Fadeout() {
    if (m_objectCoin) {
        host().tweens().Alpha(*m_objectCoin, 0.f, kCoinFadeSeconds);
    }
}

void PoleModeBase::Gamescene_Unloadlevel() {
    gameObject().SetActive(false);
    for (engine::GameObject* shared : m_listPoleWorld) {
        shared->SetActive(false);
    }
    // The light is the game's: the next mode finds it on, in its first colour.
    SetSpotLight(false);
    SetLightColor(0);
    spdlog::info("Unload Level");
}

void PoleModeBase::SetParallax(bool moving) {
    for (Parallex* layer : m_listParallax) {
        moving ? layer->StartParallax() : layer->StopParallax();
    }
}

// Spawns at the cursor, then moves the cursor on and puts the pole at the new place: with firstX
// 150, spacing 200 and no extra, the first pole stands at 350. Returns null when the pool gives no
// copy or the copy has no PoleObject, and the cursor then stays where it was.
PoleObject* PoleModeBase::SpawnPole(bool /*isHard*/) {
    engine::GameObject* object =
        ZObjectMgr::Instance()->Spawn2D(m_prefabPoles->name(), {currentX, m_currentPoleY});
    PoleObject* pole = object ? object->GetComponent<PoleObject>() : nullptr;
    if (!pole) {
        return nullptr;
    }
    const PoleModeRules& r = rules();
    HandBackPassedPoles();
    m_polesOut.Push(pole);
    host().tweens().Cancel(*object);
    pole->Reset();
    pole->SetPipeColor(PipeColorIndex());
    const int difficulty = NextTuning();
    pole->SetFlightRules(r.flight);
    pole->Spawn(difficulty, currentXIndex);
    pole->m_debugTuning = difficulty;
    const float extra = DrawSpacingExtra(*pole);
    // Runs before currentXIndex goes up, since NextHeight knows the first pole by index 0.
    m_currentPoleY = NextHeight(difficulty);
    currentXIndex += 1;
    currentX += r.spacing + extra;
    object->transform().SetLocalPosition({currentX, m_currentPoleY, 0.f});
    OnPolePlaced(*pole);
    // Adds blocks only while the pole lies beyond the last one placed, at most blocksPerPole of
    // them; each block placed updates m_previousXblock and so can end the loop.
    for (int i = 0; i < r.blocksPerPole && object->transform().position().x > m_previousXblock;
         ++i) {
        SpawnBlock();
    }
    if (r.gap) {
        // The index has already advanced, so the first pole asks for the gap of index 1 although
        // it was spawned with index 0.
        pole->Tuning_SetGapDistance(r.gap(GapContextFor(currentXIndex)));
    }
    return pole;
}

// Poles are queued in the order they were laid, left to right, so the loop can stop at the first
// one still near. With the character at 500, poles left of 200 go back.
void PoleModeBase::HandBackPassedPoles() {
    const float behind = m_scriptCharacter->transform().position().x - kHandBackDistance;
    while (!m_polesOut.empty() && m_polesOut[0]->transform().position().x < behind) {
        PoleObject* pole = m_polesOut.Pop();
        // Its moves would go on, out of view, until the pool hands it out again.
        pole->CancelAnims();
        pole->gameObject().SetActive(false);
    }
}

int PoleModeBase::PipeColorIndex() const {
    // Poles 0 to 9 get colour 0, 10 to 19 colour 1, and later ones stay at 2.
    return std::min(currentXIndex / 10, 2);
}

int PoleModeBase::NextTuning() {
    const int difficulty = TuningEntry(m_listSpawnTuning, m_currentSpawnTuningCount);
    AdvanceCursor(m_currentSpawnTuningTypeCount, m_listSpawnTuningType);
    AdvanceCursor(m_currentSpawnTuningCount, m_listSpawnTuning);
    return difficulty;
}

// The remainder keeps a cursor past the end inside the list; an empty list, which would divide by
// zero, gives 0.
int PoleModeBase::TuningEntry(const std::vector<int>& list, int cursor) {
    return list.empty() ? 0 : list[size_t(cursor % int(list.size()))];
}

void PoleModeBase::AdvanceCursor(int& cursor, const std::vector<int>& list) {
    cursor += 1;
    if (cursor >= int(list.size()) - 1) {
        cursor = 0;
    }
}

GapContext PoleModeBase::GapContextFor(int index) const {
    return {.index = index, .best = Game().GetBestScore()};
}

// Walks up or down from the last height. A draw of 0 to 50 goes up and a higher one down, but a
// pole at either limit is sent back inwards; the exact comparisons work because the clamp below
// stores the limit itself. For the first pole, firstHeight, when given, replaces the result.
float PoleModeBase::NextHeight(int difficulty) {
    const PoleModeRules& r = rules();
    engine::Random& random = host().random();
    const int draw = random.RangeInt(0, 100);
    const bool up = m_currentPoleY != r.maxHeight && (draw <= 50 || m_currentPoleY == r.minHeight);
    const float step = r.heightStep ? r.heightStep(random, difficulty, currentXIndex, up) : 0.f;
    float height = m_currentPoleY + (up ? step : -step);
    if (height >= r.maxHeight) {
        height = r.maxHeight;
    }
    if (height <= r.minHeight) {
        height = r.minHeight;
    }
    if (currentXIndex <= 0 && r.firstHeight) {
        height = *r.firstHeight;
        if (r.firstHeightSpread > 0.f) {
            height += random.RangeFloat(-r.firstHeightSpread, r.firstHeightSpread);
        }
    }
    return height;
}

void PoleModeBase::SpawnBlock() {
    PlaceBlock(*m_prefabBlock, m_currentBlockX);
}

// The caller's cursor x moves on by one spacing only when a block was placed, so a failed spawn
// leaves no hole. blockPlace holds the block's y and z in its own x and y. m_previousXblock is a
// world position, which SpawnPole compares with the pole's.
engine::GameObject* PoleModeBase::PlaceBlock(const engine::GameObject& prefab, float& x) {
    const PoleModeRules& r = rules();
    // The pool hands every kind of block out where the next ground block goes.
    engine::GameObject* block =
        ZObjectMgr::Instance()->Spawn2D(prefab.name(), {m_currentBlockX, r.blockSpawnY});
    if (!block) {
        return nullptr;
    }
    block->transform().SetLocalPosition({x, r.blockPlace.x, r.blockPlace.y});
    if (auto* scenery = block->GetComponent<StageBlock>()) {
        scenery->RefreshStageBlock();
    }
    m_previousXblock = block->transform().position().x;
    x += r.blockSpacing;
    return block;
}

bool PoleModeBase::ShowLevelMessage() {
    const int score = Game().GetScore();
    // Zero is a multiple of ten as well, so the lower bound keeps it out; 10 shows LEVEL 2 and 20
    // LEVEL 3.
    if (score < 3 || score % 10 != 0) {
        return false;
    }
    Game().ShowMessage("LEVEL " + std::to_string(score / 10 + 1), 2);
    return true;
}

// Takes one step of a critically damped spring on each axis, with k approximating e to the power
// -x: a smooth time of 0.1 and a frame of 0.02 give x 0.4 and k 0.67. The velocity is a copy and
// no new value is handed back, so each step starts from what the caller passes.
void PoleModeBase::SmoothCameraTowards(const engine::Vec3& target, float smoothTime,
                                       engine::Vec3 velocity) {
    if (!ZCameraMgr::instance || smoothTime <= 0.f) {
        return;
    }
    engine::Transform& camera = ZCameraMgr::instance->transform();
    const float dt = host().time().deltaTime;
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 current = camera.position();
    engine::Vec3 next;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = current[axis] - target[axis];
        const float pull = (velocity[axis] + omega * offset) * dt;
        next[axis] = target[axis] + (offset + pull) * k;
        // A step that would carry the camera past the target stops on it.
        if ((target[axis] - current[axis] > 0.f) == (next[axis] > target[axis])) {
            next[axis] = target[axis];
        }
    }
    camera.SetPosition(next);
}

// One band per five points, held at the last colour: with 4 colours, 12 points give 2 and 40 give
// 3. An empty list gives 0, which SetLightColor turns away.
int PoleModeBase::ScoreBand() const {
    const int last = std::max(0, int(m_listCameraColors.size()) - 1);
    return std::clamp(Game().GetScore() / 5, 0, last);
}

void PoleModeBase::SetLightColor(int entry) {
    if (entry < 0 || entry >= int(m_listCameraColors.size())) {
        return;
    }
    const engine::Color& color = m_listCameraColors[size_t(entry)];
    if (m_directionalLight) {
        m_directionalLight->SetColor(color);
    }
    engine::Camera* camera = GameCamera();
    if (rules().paintsBackground && camera) {
        camera->backgroundColor = color == m_listCameraColors.front() ? kBaseSky : color;
    }
}

void PoleModeBase::SetSpotLight(bool on) {
    if (m_spotLight) {
        m_spotLight->SetActive(on);
    }
    if (m_directionalLight) {
        m_directionalLight->gameObject().SetActive(!on);
    }
}
