/*
 * Checks each game mode in the real scene, first on its own and then in turn with the others. A
 * test enters a mode, starts the run with a tap, and either steps the host or calls the mode's
 * score and update methods directly to reach a given moment. The last group visits the modes one
 * after another, since they share one camera, one character, one pole pool and parts of the world,
 * and anything a mode leaves behind would show up in the next.
 */
#include "PoleModeFixture.h"

#include "app/ModeNumbers.h"
#include "app/ZAudioMgr.h"
#include "engine/Prefs.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "flight/Parallex.h"
#include "modes/KVExtremeFlappy.h"
#include "modes/KVGamesceneExtremeMode.h"
#include "modes/KVGamesceneLevelMode.h"
#include "modes/KVGamescenePerspectiveMode.h"
#include "modes/KVOnePixelFlappy.h"
#include "modes/PWJump.h"
#include "modes/fpsCloudsScript.h"
#include "shop/ShopScene.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <optional>

namespace modes_test {
namespace {

using engine::Vec3;
namespace numbers = mode_numbers;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectRotation(const engine::Transform& transform, const Vec3& degrees) {
    // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
    // dropped. The tolerance lets through a difference of about 1.6 degrees.
    const float dot = glm::dot(transform.rotation(), engine::EulerDegrees(degrees));
    EXPECT_NEAR(std::abs(dot), 1.f, 1e-4f) << "rotation " << degrees.x << ", " << degrees.y;
}

// The text every position label of a pole shows, or "" when they are hidden.
std::string PositionText(const PoleObject& pole) {
    const engine::TextMesh* label = pole.m_PositionTexts.front();
    return label->gameObject().activeSelf() ? label->text() : "";
}

// Counts players by the clip they hold, so a sound is noticed as one more holder even if another
// player already had the same clip.
int PlayersHolding(const std::shared_ptr<engine::AudioClip>& clip) {
    int count = 0;
    for (const engine::SoundPlayer* player : ZAudioMgr::Instance()->m_listAudioSource) {
        count += player->clip() == clip ? 1 : 0;
    }
    return count;
}

// Level mode ----------------------------------------------------------------------------------

using LevelModeTest = PoleModeFixture;

TEST_F(LevelModeTest, LevelOneIsOneFlaggedPoleWithTheTreeBehindAndItsPassPlaysTheFlag) {
    // No best is stored, so the level is 1 and its single pole is also the last: it carries the
    // flag in place of a number.
    auto& mode = SwitchTo<KVGamesceneLevelMode>(numbers::kLevel);
    const std::vector<PoleObject*> poles = Poles();
    ASSERT_EQ(poles.size(), 1u);
    PoleObject& pole = *poles.front();
    EXPECT_TRUE(FlagShown(pole));
    EXPECT_EQ(PositionText(pole), "");
    EXPECT_EQ(mode.PipesLeft(), 1);
    ASSERT_NE(mode.m_BirdTreeToLand, nullptr);
    EXPECT_TRUE(mode.m_BirdTreeToLand->gameObject().activeSelf());
    ExpectNear(mode.m_BirdTreeToLand->position(),
               {pole.transform().position().x + KVGamesceneLevelMode::kTreeAfterLastPole,
                KVGamesceneLevelMode::kTreeY, KVGamesceneLevelMode::kTreeZ});

    game->ButtonDown();
    const auto& flagSound = pole.m_poleEnteredSounds.at(1);
    const int before = PlayersHolding(flagSound);
    // Entering the trigger is called by hand, which passes the pole without flying there. The
    // count before the call is kept because the flag's clip may already be held by a player.
    game->widgets().m_scriptCharacter->OnTriggerBegin(pole.gameObject());
    EXPECT_TRUE(pole.isHit);
    EXPECT_EQ(mode.PipesLeft(), 0);
    EXPECT_EQ(PlayersHolding(flagSound), before + 1);
}

TEST_F(LevelModeTest, LevelSevenPlacesFiveThenOnePerScoreThenTheTree) {
    // The level is one more than the best, so a best of 6 gives level 7 with seven poles. A label
    // tells how many poles follow: the first reads 6, and the seventh has the flag.
    SetBest(numbers::kLevel, 6);
    auto& mode = SwitchTo<KVGamesceneLevelMode>(numbers::kLevel);
    std::vector<std::string> texts;
    for (const PoleObject* pole : Poles()) {
        texts.push_back(PositionText(*pole));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"6", "5", "4", "3", "2"}));
    EXPECT_FALSE(mode.m_BirdTreeToLand->gameObject().activeSelf());

    game->ButtonDown();
    // Each score places one more pole while any remain. The first two bring the sixth and seventh;
    // the third finds none left and shows the tree instead.
    mode.Gamescene_Score();
    ASSERT_EQ(Poles().size(), 6u);
    EXPECT_EQ(PositionText(*Poles().back()), "1");
    mode.Gamescene_Score();
    ASSERT_EQ(Poles().size(), 7u);
    EXPECT_TRUE(FlagShown(*Poles().back()));
    EXPECT_FALSE(mode.m_BirdTreeToLand->gameObject().activeSelf());
    mode.Gamescene_Score();
    EXPECT_EQ(Poles().size(), 7u);
    EXPECT_TRUE(mode.m_BirdTreeToLand->gameObject().activeSelf());
    // Three of the seven poles have been scored by now.
    EXPECT_EQ(mode.PipesLeft(), 4);
}

TEST_F(LevelModeTest, ReachingTheTreeLandsWithFireworksStoresTheLevelAndSetsUpTheNext) {
    auto& mode = SwitchTo<KVGamesceneLevelMode>(numbers::kLevel);
    game->ButtonDown();
    game->Score(1);
    EXPECT_EQ(game->GetBestScore(), 0) << "passing a pole is not finishing the level";
    const float treeX = mode.m_BirdTreeToLand->position().x;
    // 120 short of the tree is near enough to count as arriving, so one step completes the level.
    game->widgets().m_scriptCharacter->transform().SetPosition({treeX - 120.f, -20.f, 0.f});
    host.Step();
    EXPECT_TRUE(mode.m_isComplete);

    bool fireworksFlew = false;
    // Gives the landing up to 12 s, and stops when the game is idle again. The fireworks are
    // looked for in each frame because they are gone again later.
    for (int frame = 0; frame < 12 * 60 && game->state() != GAME_STATE::IDLE; ++frame) {
        host.Step();
        for (engine::GameObject* firework :
             ZObjectMgr::Instance()->objectContainer["LevelFirework"]) {
            fireworksFlew = fireworksFlew || firework->activeSelf();
        }
    }
    EXPECT_TRUE(fireworksFlew);
    EXPECT_EQ(game->GetBestScore(), 1);
    // The new best of 1 leads to level 2, which has two poles.
    EXPECT_EQ(mode.m_CurrentLevel, 2);
    EXPECT_EQ(Poles().size(), 2u);
    EXPECT_EQ(mode.m_eModeState, MODE_STATE_LEVEL::IDLE);
    StepSeconds(2.f);
    for (engine::GameObject* firework : ZObjectMgr::Instance()->objectContainer["LevelFirework"]) {
        EXPECT_FALSE(firework->activeSelf()) << "back in the pool by itself";
    }
}

TEST_F(LevelModeTest, ADeathAfterTheLastPoleBeforeTheTreeKeepsTheBest) {
    // A best of 2 means level 3, so three scores pass the last pole. The best would become 3 only
    // on reaching the tree.
    SetBest(numbers::kLevel, 2);
    auto& mode = SwitchTo<KVGamesceneLevelMode>(numbers::kLevel);
    game->ButtonDown();
    for (int pole = 0; pole < 3; ++pole) {
        game->Score(1);
    }
    EXPECT_EQ(mode.PipesLeft(), 0);
    game->Die();
    EXPECT_EQ(game->state(), GAME_STATE::RESULTS);
    EXPECT_EQ(game->GetBestScore(), 2);
}

TEST_F(LevelModeTest, ABestAtTheIntLimitSetsUpTheLastLevelInFull) {
    // The level is the best plus one, which would overflow for INT_MAX. Both bests must end at
    // level INT_MAX, with just the usual number of poles placed ahead.
    for (const int best : {INT_MAX - 1, INT_MAX}) {
        SCOPED_TRACE(best);
        SetBest(numbers::kLevel, best);
        auto& mode = SwitchTo<KVGamesceneLevelMode>(numbers::kLevel);
        EXPECT_EQ(mode.m_CurrentLevel, INT_MAX);
        EXPECT_EQ(mode.PipesLeft(), INT_MAX);
        EXPECT_EQ(Poles().size(), size_t(KVGamesceneLevelMode::kPolesAhead));
    }
}

TEST_F(LevelModeTest, CameraSizeWidensByBandsOfFiveLevelsUpToTheLastEntry) {
    struct Case {
        int best;
        size_t entry;
    };
    // The entry is the level divided by five, held at the last one. Best 4 is level 5 and gives
    // entry 1; best 18 is level 19 and gives 3; best 60 is level 61, where 12 is cut to 3.
    for (const Case c : {Case{0, 0}, Case{4, 1}, Case{9, 2}, Case{18, 3}, Case{60, 3}}) {
        SCOPED_TRACE(c.best);
        SetBest(numbers::kLevel, c.best);
        auto& mode = SwitchTo<KVGamesceneLevelMode>(numbers::kLevel);
        EXPECT_FLOAT_EQ(Camera().orthographicSize, mode.m_cameraViewTuning.at(c.entry));
        EXPECT_TRUE(Camera().orthographic);
    }
}

// Perspective mode ----------------------------------------------------------------------------

using PerspectiveModeTest = PoleModeFixture;

TEST_F(PerspectiveModeTest, SetUpPutsThePerspectiveCameraBehindAndAboveAndHighlightsTheFirstPole) {
    auto& mode = SwitchTo<KVGamescenePerspectiveMode>(numbers::kPerspective);
    EXPECT_FALSE(Camera().orthographic);
    // A perspective camera does not use this size for its view, but the set-up still writes it.
    EXPECT_FLOAT_EQ(Camera().orthographicSize, 195.f);
    ExpectRotation(CameraTransform(), {5.f, 90.f, 0.f});
    ExpectNear(CameraTransform().position(), {CharacterPosition().x - 160.f, 25.f, 0.f});

    const std::vector<PoleObject*> poles = Poles();
    ASSERT_EQ(poles.size(), 5u);
    EXPECT_FLOAT_EQ(poles.front()->transform().position().x, 350.f);
    for (size_t i = 0; i < poles.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Color marker = poles[i]->m_ScoreRenderers.front()->material().color;
        // The marker colour is compared with full white, so a highlight on a later pole fails as
        // much as a missing one on the first.
        EXPECT_EQ(marker == engine::Color(1.f), i == 0) << "only the next pole is white";
        EXPECT_EQ(poles[i]->m_poleType, POLE_STATE::GAPFIXED);
    }
    EXPECT_TRUE(mode.m_CloudsParallax->gameObject().activeSelf());
}

TEST_F(PerspectiveModeTest, CameraKeepsPointEightOfItsOffsetAndDriftsOnByItsStartVelocity) {
    auto& mode = SwitchTo<KVGamescenePerspectiveMode>(numbers::kPerspective);
    game->ButtonDown();
    host.Step();
    const Vec3 character = CharacterPosition();
    // The camera aims 160 behind the character and 25 above it, with the height held between -5
    // and 145.
    const Vec3 target{character.x - 160.f, std::clamp(character.y + 25.f, -5.f, 145.f), 0.f};
    const Vec3 offset{12.f, -8.f, 0.f};
    // A known offset from the target makes the next update predictable. The update is called by
    // hand so that exactly one smoothing step runs from here.
    CameraTransform().SetPosition(target + offset);

    mode.Gamescene_Update();
    const float dt = host.time().deltaTime;
    // Two frames of smooth time: x = 0.8 per step.
    const float x = 0.8f;
    const float keep = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The added dt on each axis comes from a start velocity of 1 along x, y and z, so the camera
    // shifts slightly in z even though the offset has none.
    const Vec3 expected = target + keep * ((1.f + x) * offset + Vec3(dt));
    ExpectNear(CameraTransform().position(), expected);
    EXPECT_NEAR(keep * (1.f + x), 0.808f, 1e-3f);
}

// The street a perspective run flies down (true) or the one behind the shop (false): the shown
// set is all on and the other all off.
void ExpectStreet(const KVGamescenePerspectiveMode& mode, bool modeBlocks) {
    // Without these checks an empty list would let the loops below pass with nothing compared.
    ASSERT_FALSE(mode.m_ModeBlocks.empty());
    ASSERT_FALSE(mode.m_shopBlocks.empty());
    for (const engine::GameObject* block : mode.m_ModeBlocks) {
        EXPECT_EQ(block->activeSelf(), modeBlocks) << "mode block";
    }
    for (const engine::GameObject* block : mode.m_shopBlocks) {
        EXPECT_EQ(block->activeSelf(), !modeBlocks) << "shop block";
    }
}

// Whether each pooled object is on, pool by pool.
std::vector<bool> PooledShown() {
    std::vector<bool> shown;
    // The result has one entry for each copy, so two snapshots differ both when an object is
    // switched and when a pool grows.
    for (const auto& [name, copies] : ZObjectMgr::Instance()->objectContainer) {
        for (const engine::GameObject* copy : copies) {
            shown.push_back(copy->activeSelf());
        }
    }
    return shown;
}

TEST_F(PerspectiveModeTest, EitherShopScreenShowsTheShopStreetUntilTheNextSetUp) {
    auto& mode = SwitchTo<KVGamescenePerspectiveMode>(numbers::kPerspective);
    struct Opening {
        const char* name;
        // A pointer to the opening method lets both shop screens go through the same steps.
        void (GameScene::*open)();
    };
    for (const Opening& opening : {Opening{"skin grid", &GameScene::ShowSkinShop},
                                   Opening{"gift box", &GameScene::ShowGiftShop}}) {
        SCOPED_TRACE(opening.name);
        // Also proves, on the second pass, that going back from the first screen restored the
        // run's street.
        ExpectStreet(mode, true);
        (game->*opening.open)();
        host.Step();
        ExpectStreet(mode, false);
        // Closing the shop sets the level up again.
        ShopScene::instance->Back();
        host.Step();
        ExpectStreet(mode, true);
    }
}

// The shop street's bushes and trash cans stand on its pavement wherever a refresh puts them.
TEST_F(PerspectiveModeTest, TheShopStreetsPiecesStandOnTheStreet) {
    auto& mode = SwitchTo<KVGamescenePerspectiveMode>(numbers::kPerspective);
    game->ShowSkinShop();
    host.Step();
    // A piece is drawn either as a box or as a sprite, and the height comes from whichever it has.
    const auto height = [](const engine::GameObject& look) {
        if (const auto* box = look.GetComponent<engine::BoxRenderer>()) {
            return box->size.y;
        }
        return look.GetComponent<engine::SpriteRenderer>()->size.y;
    };
    for (const engine::GameObject* block : mode.m_shopBlocks) {
        const engine::GameObject& road = *block->FindChild("road");
        // Positions are centres, so half the height is added for the road's top here and taken
        // away for a piece's foot below.
        const float streetTop =
            road.transform().position().y + 0.5f * road.GetComponent<engine::BoxRenderer>()->size.y;
        for (const char* piece : {"shopProp0", "shopProp1", "shopProp2"}) {
            const engine::GameObject& look = *block->FindChild(piece)->FindChild("look");
            EXPECT_NEAR(look.transform().position().y - 0.5f * height(look), streetTop, 0.01f)
                << piece;
        }
    }
}

TEST_F(PerspectiveModeTest, TheSkinShopOfAnotherModeLeavesEveryPooledObjectAsItIs) {
    // The perspective mode keeps its street lists after it is left.
    SwitchTo<KVGamescenePerspectiveMode>(numbers::kPerspective);
    for (const int other : {numbers::kClassic, numbers::kExtreme, numbers::kJump}) {
        SCOPED_TRACE(other);
        game->SelectMode(other);
        ASSERT_EQ(game->GetMode(), other);
        // Taken after the switch, because changing modes itself turns pooled poles on and off. No
        // step runs before the comparison, so a difference can come only from opening the shop.
        const std::vector<bool> before = PooledShown();
        game->ShowSkinShop();
        EXPECT_EQ(PooledShown(), before);
        ShopScene::instance->Back();
    }
}

// Extreme mode --------------------------------------------------------------------------------

using ExtremeModeTest = PoleModeFixture;

TEST_F(ExtremeModeTest, CameraWaitsBesideTheCharacterThenRunsAheadOfIt) {
    SwitchTo<KVGamesceneExtremeMode>(numbers::kExtreme);
    EXPECT_TRUE(Camera().orthographic);
    EXPECT_FLOAT_EQ(Camera().orthographicSize, 185.f);
    ExpectRotation(CameraTransform(), {0.f, 3.f, 0.f});
    // Before the tap the camera sits 8.2 behind the character in x; in flight it is 29.25 ahead.
    // Height and depth stay the same in both.
    ExpectNear(CameraTransform().position(), {CharacterPosition().x - 8.2f, 10.32f, -254.f});
    game->ButtonDown();
    host.Step(3);
    ExpectNear(CameraTransform().position(), {CharacterPosition().x + 29.25f, 10.32f, -254.f});
}

TEST_F(ExtremeModeTest, TheVolcanoDriftsOnlyInFlightAndWrapsInTheFrameItPassesTheEdge) {
    auto& mode = SwitchTo<KVGamesceneExtremeMode>(numbers::kExtreme);
    engine::Transform& volcano = *mode.m_VolcanoTransform;
    EXPECT_TRUE(volcano.gameObject().activeInHierarchy());
    // The two parts of m_VolcanoOffPos are both x positions: x is the edge where the volcano
    // wraps, and y is where it starts again.
    const float wrapAt = mode.m_VolcanoOffPos.x;
    volcano.SetLocalPosition({wrapAt + 0.5f, 0.f, 0.f});
    host.Step(5);
    EXPECT_FLOAT_EQ(volcano.localPosition().x, wrapAt + 0.5f) << "still before the first tap";

    game->ButtonDown();
    // At 60 units a second one frame covers a whole unit, which takes the volcano from 0.5 before
    // the edge to past it. It has to stand at the restart point in that same frame.
    mode.m_VolcanoParallaxSpeed = 60.f;
    host.Step();
    ExpectNear(volcano.localPosition(), {mode.m_VolcanoOffPos.y, KVGamesceneExtremeMode::kVolcanoY,
                                         KVGamesceneExtremeMode::kVolcanoZ});
    // The volcano belongs to this mode and must be hidden along with it.
    game->SelectMode(numbers::kClassic);
    EXPECT_FALSE(volcano.gameObject().activeInHierarchy());
}

// Extreme flappy and one-pixel modes ----------------------------------------------------------

using FlappyModesTest = PoleModeFixture;

TEST_F(FlappyModesTest, PolesWithSubPipesStandThirtyFurtherOn) {
    auto& mode = SwitchTo<KVExtremeFlappy>(numbers::kExtremeFlappy);
    int wide = 0;
    int narrow = 0;
    // Whether a pole has sub pipes varies, so several set-ups are sampled, and the counts at the
    // end prove that both kinds were seen.
    for (int setUp = 0; setUp < 8; ++setUp) {
        game->SetupLevel();
        // The first pole is measured from x = 100, which puts it at 240, or at 270 with sub pipes.
        float previous = 100.f;
        for (const PoleObject* pole : Poles()) {
            const float spacing = pole->transform().localPosition().x - previous;
            const bool subPipes = pole->m_topPipeObject2->activeSelf();
            EXPECT_FLOAT_EQ(spacing, subPipes ? 170.f : 140.f);
            (subPipes ? wide : narrow) += 1;
            previous = pole->transform().localPosition().x;
        }
    }
    EXPECT_GT(wide, 0);
    EXPECT_GT(narrow, 0);
    EXPECT_EQ(mode.m_currentLevel, 1);
}

TEST_F(FlappyModesTest, TheTenthPointShowsTheNextLevelAndNarrowsOnlyTheExtremeFlappyGaps) {
    struct Case {
        int mode;
        float gapAfter;
    };
    // Both modes show the new level, but only one narrows: 0.30 - 0.012 = 0.288 against an
    // unchanged 0.30.
    for (const Case c :
         {Case{numbers::kExtremeFlappy, 0.30f - 0.012f}, Case{numbers::kOnePixel, 0.30f}}) {
        SCOPED_TRACE(c.mode);
        // The cast holds for both numbers because the one-pixel mode is itself a KVExtremeFlappy.
        auto& mode = SwitchTo<KVExtremeFlappy>(c.mode);
        game->ButtonDown();
        mode.currentXIndex = 12;
        // The score is set straight to 10 and the mode told of it, which saves playing ten poles.
        game->SetCurrentScore(10);
        mode.Gamescene_Score();
        EXPECT_EQ(game->widgets().m_textMiss->text(), "LEVEL 2");
        // The pole placed for this score had the old gap; the next one shows the change.
        mode.Gamescene_Score();
        EXPECT_NEAR(Poles().back()->m_gapDistanceTuning, c.gapAfter, 1e-5f);
    }
}

TEST_F(FlappyModesTest, OnePixelKeepsTheProjectionThePreviousModeLeft) {
    // The two earlier modes leave opposite projections, so a one-pixel set-up that forced either
    // would fail after one of them. The size is still its own.
    for (const int previous : {numbers::kPerspective, numbers::kClassic}) {
        SwitchTo<PoleModeBase>(previous);
        const bool orthographic = Camera().orthographic;
        SwitchTo<KVOnePixelFlappy>(numbers::kOnePixel);
        EXPECT_EQ(Camera().orthographic, orthographic) << "after mode " << previous;
        EXPECT_FLOAT_EQ(Camera().orthographicSize, 190.f);
    }
}

// Every mode ----------------------------------------------------------------------------------

using ModeCycleTest = PoleModeFixture;

// The camera where the active mode's set-up puts it.
void ExpectCameraOfMode(const KVGamesceneInstance& active, const engine::Camera& camera,
                        bool orthographicBefore, const Vec3& character) {
    // The jump mode is not a pole mode and its rig gives a fixed position. The rigs of pole modes
    // are offsets in x from the character.
    if (const auto* jump = dynamic_cast<const PWJump*>(&active)) {
        const CameraRig& rig = jump->m_cameraRig;
        EXPECT_EQ(camera.orthographic, rig.orthographic);
        ExpectNear(camera.transform().position(), rig.position);
        ExpectRotation(camera.transform(), rig.rotation);
        return;
    }
    const auto& pole = dynamic_cast<const PoleModeBase&>(active);
    const PoleCameraRig& rig = pole.rules().camera;
    // Keep means the set-up leaves the projection alone, so the caller has to note it before
    // switching.
    const bool orthographic = rig.projection == Projection::Keep
                                  ? orthographicBefore
                                  : rig.projection == Projection::Orthographic;
    EXPECT_EQ(camera.orthographic, orthographic);
    // The level mode takes its size from its own table. The first entry is right here as long as
    // no best is stored, which means level 1.
    if (const auto* level = dynamic_cast<const KVGamesceneLevelMode*>(&active)) {
        EXPECT_FLOAT_EQ(camera.orthographicSize, level->m_cameraViewTuning.front());
    } else {
        EXPECT_FLOAT_EQ(camera.orthographicSize, rig.size);
    }
    ExpectRotation(camera.transform(), rig.rotation);
    ExpectNear(camera.transform().position(), {character.x + rig.idle.x, rig.idle.y, rig.idle.z});
}

TEST_F(ModeCycleTest, EveryModeTwiceLeavesOnlyItsOwnObjectsAndItsOwnCamera) {
    const std::vector<KVGamesceneInstance*>& modes = game->modes().m_listGamesceneInstance;
    ASSERT_EQ(modes.size(), size_t(numbers::kCount));
    // The second round enters each mode after all the others have run once, so leftovers from
    // modes later in the list are caught too.
    for (int round = 0; round < 2; ++round) {
        for (int number = 0; number < numbers::kCount; ++number) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", mode " << number);
            const bool orthographicBefore = Camera().orthographic;
            game->SelectMode(number);
            KVGamesceneInstance& active = *modes[size_t(number)];
            ASSERT_EQ(game->modes().m_scriptGamesceneInstance, &active);
            ExpectCameraOfMode(active, Camera(), orthographicBefore, CharacterPosition());

            // Starting the run means the next switch leaves a mode in mid-flight, not just one
            // standing idle.
            game->ButtonDown();
            host.Step();
            const auto* pole = dynamic_cast<const PoleModeBase*>(&active);
            // Modes may list the same world object. It is expected on when the active mode lists
            // it, whichever mode's list it was reached through.
            const auto shownByActive = [pole](const engine::GameObject* object) {
                return pole && std::ranges::find(pole->m_listPoleWorld, object) !=
                                   pole->m_listPoleWorld.end();
            };
            for (const KVGamesceneInstance* mode : modes) {
                EXPECT_EQ(mode->gameObject().activeSelf(), mode == &active);
                // A pole mode's world and backdrop show only while a mode that has them is
                // the active one.
                if (const auto* other = dynamic_cast<const PoleModeBase*>(mode)) {
                    for (const engine::GameObject* shown : other->m_listPoleWorld) {
                        EXPECT_EQ(shown->activeSelf(), shownByActive(shown)) << shown->name();
                    }
                }
            }
            const auto* level = dynamic_cast<const KVGamesceneLevelMode*>(modes[numbers::kLevel]);
            const auto* perspective =
                dynamic_cast<const KVGamescenePerspectiveMode*>(modes[numbers::kPerspective]);
            const auto* extreme =
                dynamic_cast<const KVGamesceneExtremeMode*>(modes[numbers::kExtreme]);
            // activeInHierarchy also turns false when a parent is off, so it does not matter
            // whether the mode switches the object or something above it.
            EXPECT_EQ(level->m_BirdTreeToLand->gameObject().activeInHierarchy(), &active == level);
            EXPECT_EQ(perspective->m_CloudsParallax->gameObject().activeInHierarchy(),
                      &active == perspective);
            EXPECT_EQ(extreme->m_VolcanoTransform->gameObject().activeInHierarchy(),
                      &active == extreme);
            EXPECT_EQ(game->widgets().m_scriptCharacter->gameObject().activeInHierarchy(),
                      pole != nullptr);
            if (!pole) {
                EXPECT_TRUE(Poles().empty());
            } else if (!dynamic_cast<const KVGamesceneLevelMode*>(pole)) {
                EXPECT_EQ(Poles().size(), size_t(pole->rules().openingPoles))
                    << "no pole of another mode is left";
            }
        }
    }
}

// The caption each mode gives the counter when it is entered: "Highscore" where the counter
// stands for the best kept, "LEVEL" elsewhere.
TEST_F(ModeCycleTest, EachModeNamesItsCounterCaption) {
    const std::vector<KVGamesceneInstance*>& modes = game->modes().m_listGamesceneInstance;
    ASSERT_EQ(modes.size(), size_t(numbers::kCount));
    // The captions are in the order of the mode numbers, so a new mode or a changed number means
    // changing this list as well.
    const std::vector<std::string> captions{"LEVEL", "Highscore", "Highscore", "LEVEL",
                                            "LEVEL", "Highscore", "Highscore"};
    for (int number = 0; number < numbers::kCount; ++number) {
        EXPECT_EQ(modes[size_t(number)]->CounterCaption(), captions[size_t(number)]) << number;
    }
}

// What each pole mode's set-up gives the flight pieces: the backdrop's tilt (the perspective
// street has no backdrop; the classic and level modes share theirs), the share of the
// character's trails, where its poles' activation starts (the level mode places it by its
// camera), and whether the controller's level is the run's points.
struct FlightLookCase {
    int number;
    // Empty means that the mode has no backdrop layers, which the test also checks.
    std::optional<Vec3> backdropTilt;
    float trailShare;
    // Empty means that the start is not compared for this mode.
    std::optional<float> activationX;
    bool levelIsRunScore;
};

constexpr Vec3 kSideTilt{-6.65f, -11.032f, 1.f};

TEST_F(ModeCycleTest, EachPoleModeGivesTheFlightPiecesItsOwnLook) {
    const std::vector<FlightLookCase> cases{
        {numbers::kPerspective, std::nullopt, 0.5f, 2.5f, false},
        {numbers::kLevel, kSideTilt, 1.f, std::nullopt, true},
        {numbers::kClassic, Vec3{0.f, -6.f, 0.f}, 1.f, 2.17f, false},
        {numbers::kExtreme, kSideTilt, 1.f, 0.f, false},
        {numbers::kExtremeFlappy, kSideTilt, 1.f, 0.f, false},
        {numbers::kOnePixel, kSideTilt, 1.f, 0.f, false}};
    for (const FlightLookCase& c : cases) {
        // A best of 7 tells two readings of the controller's level apart: 7 is the stored best,
        // and 0 is the points of a run not yet begun.
        SetBest(c.number, 7);
    }
    const KVCharacter& character = *game->widgets().m_scriptCharacter;
    ASSERT_FALSE(character.m_TrailRenderers.empty());
    // The second round would show settings that build up: a trail halved from its current time
    // instead of its normal one would drop to a quarter.
    for (int round = 0; round < 2; ++round) {
        for (const FlightLookCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", mode " << c.number);
            const auto& mode = SwitchTo<PoleModeBase>(c.number);
            // Layers and an expected tilt must go together. This also guards the loop below, which
            // reads the tilt without checking it.
            ASSERT_EQ(mode.m_listParallax.empty(), !c.backdropTilt);
            for (const Parallex* layer : mode.m_listParallax) {
                // Compares local rotations through the dot product, where a quaternion and its
                // negative count as equal.
                const float dot = glm::dot(layer->transform().localRotation(),
                                           engine::EulerDegrees(*c.backdropTilt));
                EXPECT_NEAR(std::abs(dot), 1.f, 1e-4f);
            }
            for (size_t i = 0; i < character.m_TrailRenderers.size(); ++i) {
                // Each trail is measured against its own normal time, so trails of different
                // lengths keep their proportions.
                EXPECT_FLOAT_EQ(character.m_TrailRenderers[i]->time,
                                character.m_TrailNormalTimes[i] * c.trailShare);
            }
            if (c.activationX) {
                for (const PoleObject* pole : Poles()) {
                    EXPECT_FLOAT_EQ(pole->m_objectActivationChecker->transform().localPosition().x,
                                    *c.activationX);
                }
            }
            EXPECT_EQ(game->GetLevel(), c.levelIsRunScore ? 0 : 7);
        }
    }
}

}  // namespace
}  // namespace modes_test
