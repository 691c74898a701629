// What a new player meets on the first starts of the real game: the privacy notice, the hints
// of the first two plays, the first swings of the barriers and the notices a continue sets.
#include "JumpGameFixture.h"

#include "app/ZAudioMgr.h"
#include "control/GameScene.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flight/ZPolesManager.h"
#include "scene/ResourcePaths.h"

#include <algorithm>

namespace {

bool Playing(const char* path) {
    const auto& players = ZAudioMgr::Instance()->m_listAudioSource;
    return std::any_of(players.begin(), players.end(), [&](const engine::SoundPlayer* player) {
        return player->isPlaying() && player->clip() && player->clip()->name() == path;
    });
}

engine::ui::Rect CanvasRect(engine::Host& host, const char* name) {
    const engine::GameObject* object = host.scene().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object->GetComponent<engine::ui::RectTransform>()->canvasRect();
}

}  // namespace

TEST_F(JumpGameTest, PrivacyOkIsPressableAndAnswersWithTheErrorSoundUntilTicked) {
    Do("click objectPrivacyPolicyOK");
    EXPECT_TRUE(Playing(scene::sounds::kError));
    EXPECT_TRUE(Active("objectPrivacyPolicy"));
    EXPECT_FALSE(Prefs().contains("PrivacyPolicy"));

    Do("click btn_privacy_accept");
    Do("click btn_privacy_accept");
    Do("step 60");
    Do("click objectPrivacyPolicyOK");
    EXPECT_TRUE(Playing(scene::sounds::kError));
    EXPECT_TRUE(Active("objectPrivacyPolicy"));

    Do("click btn_privacy_accept");
    Do("click objectPrivacyPolicyOK");
    EXPECT_FALSE(Active("objectPrivacyPolicy"));
    EXPECT_EQ(Prefs()["PrivacyPolicy"], 1);
}

// The failure word pops up on every failed first attempt while the hint is up.
TEST_F(JumpGameTest, TheFailureWordAndTheFirstPlayHintNeverCoverEachOther) {
    const engine::ui::Rect word = CanvasRect(host(), "textMiss");
    for (const char* hint : {"tutorialHint", "textTutorialHint"}) {
        const engine::ui::Rect rect = CanvasRect(host(), hint);
        EXPECT_FALSE(word.Overlaps(rect))
            << hint << " spans " << rect.min.y << " to " << rect.max().y << ", the word "
            << word.min.y << " to " << word.max().y;
    }
}

TEST_F(JumpGameTest, EachFirstPlayHintShowsItsPictureWithItsOwnCaption) {
    const auto hint = [&] {
        return host().scene().Find("tutorialHint")->GetComponent<engine::ui::Image>()->sprite;
    };
    const auto sprite = [&](const char* path) {
        return host().resources().Get<engine::Sprite>(path);
    };
    ASSERT_TRUE(Active("tutorialHint"));
    EXPECT_EQ(hint(), sprite(scene::sprites::kHintTap));
    EXPECT_EQ(Text("textTutorialHint"), "TAP TO JUMP");
    EXPECT_EQ(Text("textTutorialHintShadow"), "TAP TO JUMP");

    host().prefs().SetInt(ModeZeroKey(), 0);
    host().prefs().Save();
    Restart();
    ASSERT_TRUE(Active("tutorialHint"));
    EXPECT_EQ(hint(), sprite(scene::sprites::kHintDoubleTap));
    EXPECT_EQ(Text("textTutorialHint"), "TAP TWICE TO JUMP HIGHER");
    EXPECT_EQ(Text("textTutorialHintShadow"), "TAP TWICE TO JUMP HIGHER");
}

// The hints teach the jump: a first start straight into a pole mode shows neither.
TEST_F(JumpGameTest, APoleModeShowsNoJumpHint) {
    for (const int mode : {1, 3, 6}) {
        m_startMode = mode;
        Restart();
        Do("step 30");
        EXPECT_FALSE(Active("tutorialHint")) << "mode " << mode;
    }
}

// A player at level 20 gets the quick swings from the first one on, whatever the draw.
TEST_F(JumpGameTest, TheFirstSwingsAfterAStartTakeTheStoredLevel) {
    host().prefs().SetInt(ModeZeroKey(), 20);
    host().prefs().Save();
    for (int seed = 1; seed <= 8; ++seed) {
        m_seed = seed;
        Restart();
        const auto* poles = host().scene().FindObjectOfType<ZPolesManager>(true);
        ASSERT_NE(poles, nullptr);
        EXPECT_GE(poles->m_currentTime, 1.2f) << "seed " << seed;
        EXPECT_LE(poles->m_currentTime, 3.f) << "seed " << seed;
    }
}

TEST_F(JumpGameTest, AContinueClearsTheSuccessAndGoalNoticesAndShowsTheHintToJumpOn) {
    AcceptPrivacyAndPlay();
    GameScene& game = *GameScene::instance;
    game.widgets().m_objectSuccess->SetActive(true);
    game.widgets().m_objectTarget->SetActive(true);

    game.ContinueLevel();
    Do("step 1");
    EXPECT_FALSE(Active("objectSuccess"));
    EXPECT_FALSE(Active("objectTarget"));
    EXPECT_TRUE(Active("objectTutorial"));

    // The next attempt's set-up takes the hint away again.
    game.SetupLevel();
    Do("step 1");
    EXPECT_FALSE(Active("objectTutorial"));
}
