// A run of the pole modes as a player meets it, on the real scene through the driver: the
// messages a run raises show, the results' offers stay off the play field once the next run
// is on, a continue bought with a video takes the run up where it stopped, and what the play
// screen shows belongs to the mode played.
#include "JumpGameFixture.h"

#include "app/ModeNumbers.h"
#include "app/ZObjectMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/Viewport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetFactory.h"
#include "flight/KVCharacter.h"
#include "flight/PoleObject.h"
#include "scene/CanvasPin.h"
#include "scene/ModeRoster.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace modes = mode_numbers;

const std::vector<int> kPoleModes = {modes::kPerspective, modes::kLevel,         modes::kClassic,
                                     modes::kExtreme,     modes::kExtremeFlappy, modes::kOnePixel};

std::string ModeName(int mode) {
    return std::string(scene::kModeRoster[size_t(mode)].key);
}

// Pixels of a rect of a picture dark enough to stand out on white.
int DarkPixelsIn(const engine::Texture& picture, const engine::ui::Rect& rect) {
    const int top = int(engine::Viewport::kCanvasHeight - rect.max().y);
    int dark = 0;
    for (int y = top; y < top + int(rect.height()); ++y) {
        for (int x = int(rect.min.x); x < int(rect.max().x); ++x) {
            const engine::Color c = picture.Pixel(x, y);
            dark += 0.3f * c.r + 0.59f * c.g + 0.11f * c.b < 0.4f ? 1 : 0;
        }
    }
    return dark;
}

class PoleRunTest : public JumpGameTest {
protected:
    void SetUp() override {
        JumpGameTest::SetUp();
        AcceptPrivacyAndPlay();
    }

    // Into `mode` as its entry of the mode list goes.
    void Play(int mode) {
        GameScene::instance->SelectMode(mode);
        Do("step 1");
    }

    KVCharacter& Character() { return *GameScene::instance->widgets().m_scriptCharacter; }
    engine::Vec3 CharacterAt() { return Character().transform().position(); }
    int ModeState() { return State()["modeState"]; }

    // The canvas rect of a widget shown.
    engine::ui::Rect RectOf(const std::string& name) {
        engine::GameObject* object = host().scene().FindActive(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<engine::ui::RectTransform>()->canvasRect()
                      : engine::ui::Rect{};
    }
    // Its middle as the driver's points go: from the top of the canvas.
    engine::Vec2 MiddleOf(const std::string& name) {
        const engine::Vec2 centre = RectOf(name).center();
        return {centre.x, engine::Viewport::kCanvasHeight - centre.y};
    }
    void TapAt(engine::Vec2 point) {
        Do("tap " + std::to_string(point.x) + " " + std::to_string(point.y));
    }

    // The bot flies until the run has `points`, then the character is left to fall.
    void ScoreThenFall(int points) {
        EnableAutoplay(host());
        ASSERT_TRUE(StepUntil(60, [&] { return State()["m_currentScore"] >= points; }));
        DisableAutoplay();
    }

    // The first pole standing beyond `x` that the character has not passed: the one it
    // crashed into, or the next one after a crash behind a pole passed.
    PoleObject* FirstPoleToPassAfter(float x) {
        PoleObject* first = nullptr;
        for (engine::GameObject* copy : ZObjectMgr::Instance()->objectContainer["Pole"]) {
            auto* pole = copy->activeInHierarchy() ? copy->GetComponent<PoleObject>() : nullptr;
            const float at = pole ? pole->transform().position().x : 0.f;
            if (pole && !pole->isHit && at > x &&
                (!first || at < first->transform().position().x)) {
                first = pole;
            }
        }
        return first;
    }
};

TEST_F(PoleRunTest, TheLevelMessageOfEveryTenthPointIsSeen) {
    for (const int mode :
         {modes::kPerspective, modes::kExtreme, modes::kExtremeFlappy, modes::kOnePixel}) {
        SCOPED_TRACE(ModeName(mode));
        Play(mode);
        EnableAutoplay(host());
        ASSERT_TRUE(StepUntil(10, [&] { return ModeState() == 1; }));
        // The message comes with the pole passed at ten points.
        GameScene::instance->SetCurrentScore(10);
        ASSERT_TRUE(StepUntil(30, [&] { return Text("textMiss") == "LEVEL 2"; }));
        EXPECT_TRUE(Active("textMiss"));
        DisableAutoplay();
    }
}

TEST_F(PoleRunTest, TheRunResultsLeaveTheirOffersClear) {
    Play(modes::kClassic);
    Do("tap 360 900");
    ASSERT_TRUE(StepUntil(10, [&] { return Active("objectRunResults"); }));
    ASSERT_TRUE(Active("objectWatchVideo"));
    ASSERT_TRUE(Active("btn_reward"));
    const std::vector<std::string> names = {"runResultsTitle", "textRunScore",     "textRunBest",
                                            "btn_retry",       "objectWatchVideo", "btn_reward"};
    std::vector<engine::ui::Rect> rects;
    for (const std::string& name : names) {
        rects.push_back(RectOf(name));
    }
    for (size_t a = 0; a < rects.size(); ++a) {
        for (size_t b = a + 1; b < rects.size(); ++b) {
            EXPECT_FALSE(rects[a].Overlaps(rects[b])) << names[a] << " and " << names[b];
        }
    }
}

TEST_F(PoleRunTest, TheResultsOffersAreGoneOnceTheNextRunIsSetUp) {
    Play(modes::kClassic);
    Do("tap 360 900");
    ASSERT_TRUE(StepUntil(10, [&] { return Active("objectRunResults"); }));
    ASSERT_TRUE(Active("btn_reward")) << "free coins are offered at the first results";
    ASSERT_TRUE(Active("objectWatchVideo")) << "a continue is offered";
    const int coins = State()["m_currentHits"];
    const engine::Vec2 offer = MiddleOf("btn_reward");

    Do("click btn_retry");
    EXPECT_FALSE(Active("btn_reward"));
    EXPECT_FALSE(Active("objectWatchVideo"));
    // Where the offer stood, a tap flaps.
    TapAt(offer);
    EXPECT_EQ(ModeState(), 1);
    EXPECT_EQ(State()["m_currentHits"], coins);
    // The skin offer the results may have planned does not come over the run either.
    Do("wait 3");
    EXPECT_NE(State()["m_eState"], static_cast<int>(GAME_STATE::SHOP));
}

TEST_F(PoleRunTest, AFinishedVideoTakesTheRunUpAtThePoleWhereItEnded) {
    for (const int mode : kPoleModes) {
        SCOPED_TRACE(ModeName(mode));
        // Three poles in the level, so that the run ends before its last one.
        host().prefs().SetInt(scene::kModeRoster[size_t(modes::kLevel)].saveName(), 2);
        Play(mode);
        ScoreThenFall(1);
        ASSERT_TRUE(StepUntil(10, [&] { return State()["m_eState"] == 5; }));
        const float diedAt = CharacterAt().x;
        PoleObject* pole = FirstPoleToPassAfter(diedAt);
        ASSERT_NE(pole, nullptr);
        ASSERT_TRUE(StepUntil(3, [&] { return Active("objectRunResults"); }));
        const Answer before = State();
        ASSERT_TRUE(Active("objectWatchVideo"));

        // The results card ignores presses for a moment after it comes up.
        Do("wait 0.4");
        TapAt(MiddleOf("btn_watchvideo"));
        ASSERT_TRUE(StepUntil(15, [&] { return Text("textLevel") == "Continue"; }));
        Do("step 1");
        EXPECT_FALSE(Active("objectRunResults"));
        EXPECT_EQ(State()["m_currentScore"], before["m_currentScore"]);
        EXPECT_EQ(State()["m_currentHits"], before["m_currentHits"]);
        EXPECT_EQ(State()["m_currentAttempts"], before["m_currentAttempts"]);
        EXPECT_EQ(ModeState(), 0) << "waiting for the tap";

        // In the air just before that pole, within its gap, and the gap wide open.
        const engine::Vec3 gap = pole->transform().position();
        const float halfGap = pole->m_gapDistanceTuning * pole->transform().lossyScale().y;
        ASSERT_GT(halfGap, 10.f);
        const engine::Vec3 at = CharacterAt();
        EXPECT_LT(at.x, gap.x);
        EXPECT_GT(at.x, gap.x - 60.f);
        EXPECT_LT(std::abs(at.y - gap.y), halfGap);
        EXPECT_NEAR(pole->m_topPipeObject->transform().localPosition().y,
                    pole->m_topPipePosition.y + pole->m_gapDistanceTuning, 1e-4f);
        EXPECT_NEAR(pole->m_bottomPipeObject->transform().localPosition().y,
                    pole->m_bottomPipePosition.y - pole->m_gapDistanceTuning, 1e-4f);

        Do("tap 360 900");
        EXPECT_EQ(ModeState(), 1);
        EXPECT_GT(Character().m_RigidBody2D->velocity().y, 0.f) << "the tap flaps";
        // Flown on through that pole, the run's points go on from where they were.
        const int points = before["m_currentScore"];
        EnableAutoplay(host());
        EXPECT_TRUE(StepUntil(5, [&] { return State()["m_currentScore"] == points + 1; }));
        DisableAutoplay();
    }
}

TEST_F(PoleRunTest, AHighDeathWordStaysAmongThePoles) {
    Play(modes::kClassic);
    // Up and up with quick taps, into the first pole's upper pipe high above its gap.
    ASSERT_TRUE(StepUntil(5, [&] {
        Do("tap 360 900");
        Do("step 3");
        return State()["m_eState"] == 5;
    }));
    // The poles' frame, the pool's root, stands 100 below the world's origin: their highest
    // message place, 124.6 among them, is 24.6 up, and the word rises 7 from there.
    constexpr float kHighest = -100.f + 124.6f;
    ASSERT_GT(CharacterAt().y, kHighest + 20.f) << "the death is high";
    Do("wait 0.6");
    const float word = Do("find objectMessage")["position"][1];
    EXPECT_NEAR(word, kHighest + 7.f, 0.01f);
}

// The counter and its captions stand over whatever the stage shows, white clouds included:
// over a white backdrop between the stage and the play screen, their rims still show.
TEST_F(PoleRunTest, TheCountersAndCaptionsReadOverWhite) {
    Play(modes::kPerspective);
    engine::GameObject& white =
        engine::ui::WidgetFactory::AddCanvas(host().scene(), "whiteBackdrop", -1, nullptr);
    engine::ui::WidgetFactory::Backdrop(white, "white", engine::Color(1.f));
    const std::filesystem::path shot = dataDir() / "captions.png";
    Do("step 1");
    Do("shot " + shot.string());
    const auto picture = engine::Texture::Load(shot);
    ASSERT_TRUE(picture);
    for (const char* name : {"textLevel", "textScore", "textBest"}) {
        const engine::ui::Rect rect = RectOf(name);
        EXPECT_GT(DarkPixelsIn(*picture, rect), 200) << name;
    }
}

TEST_F(PoleRunTest, TheCoinPopupStaysClearOfTheCaptionsAndTheTopRow) {
    Play(modes::kClassic);
    Do("tap 360 900");
    GameScene& game = *GameScene::instance;
    game.AddCoins(100, false);
    Do("step 1");
    ASSERT_EQ(game.widgets().m_textMeshCoin->text(), "+100");
    const engine::Vec2 at =
        game.widgets().m_textMeshCoin->gameObject().GetComponent<CanvasPin>()->canvasPoint;
    const engine::Vec2 block = game.widgets().m_textMeshCoin->blockSize();
    const engine::ui::Rect popup{{at.x, at.y - 0.5f * block.y}, block};
    for (const char* name : {"coinCounter", "btn_pause", "btn_home"}) {
        EXPECT_FALSE(RectOf(name).Overlaps(popup)) << name;
    }
    // The level mode's finish swells the counter's block to 1.2.
    for (const float swell : {1.f, 1.2f}) {
        game.getScorePanelRect()->transform().SetLocalScale({swell, swell, 1.f});
        for (const char* name : {"textLevel", "textScore", "textBest"}) {
            EXPECT_FALSE(RectOf(name).Overlaps(popup)) << name << " at " << swell;
        }
    }
}

TEST_F(PoleRunTest, TheSpeedLabelShowsWithTheJumpObstaclesOnly) {
    EXPECT_TRUE(Active("speedPanel"));
    for (const int mode : kPoleModes) {
        Play(mode);
        EXPECT_FALSE(Active("speedPanel")) << ModeName(mode);
    }
    Play(modes::kJump);
    EXPECT_TRUE(Active("speedPanel"));
}

TEST_F(PoleRunTest, TheLevelModeShowsTheLevelPlayedAndStoresNothingForIt) {
    const std::string key = scene::kModeRoster[size_t(modes::kLevel)].saveName();
    host().prefs().SetInt(key, 6);
    Play(modes::kLevel);
    EXPECT_EQ(Text("textBest"), "LEVEL 7");
    EXPECT_EQ(Text("textScore"), "0");
    ScoreThenFall(1);
    EXPECT_EQ(Text("textBest"), "LEVEL 7");
    EXPECT_EQ(Prefs()[key], 6);
}

}  // namespace
