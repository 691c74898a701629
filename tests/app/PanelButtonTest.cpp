/*
 * Drives real pointer events through a host and checks what panel buttons do with them. A test
 * builds panels under a manager, puts a button in the middle of one, steps the host so that things
 * start, then presses and releases at the canvas centre. The outcome is read from the manager's
 * list of panels, from the audio manager's players, or from the reports a recording panel keeps.
 * The order matters: a button starts when its panel is first shown, and the manager's own start
 * picks a panel too.
 */
#include "app/HomeScene.h"
#include "app/PauseScene.h"
#include "app/ResultsScene.h"
#include "app/ZAudioMgr.h"
#include "app/ZButton.h"
#include "app/ZGameMgr.h"
#include "app/ZGameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scene/GameManagers.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Type = engine::Input::PointerEvent::Type;

// A panel that writes down what its buttons report.
class RecordingPanel : public engine::Cloneable<RecordingPanel, ZGameScene> {
public:
    // Kept in order of arrival as "<button> down" or "<button> up", so a test can check order and
    // count at once.
    std::vector<std::string> reports;
    void OnButtonUp(ZButton* button) override {
        reports.push_back(button->gameObject().name() + " up");
    }
    void OnButtonDown(ZButton* button) override {
        reports.push_back(button->gameObject().name() + " down");
    }
};

// Screen point of the button of every panel: the canvas centre.
constexpr Vec2 kButtonAt{360.f, 640.f};

// The raw pointers below refer to objects owned by the host's scene and stay null until
// BuildPanels has run.
class PanelButtonTest : public ::testing::Test {
protected:
    engine::Host host;
    std::shared_ptr<engine::AudioClip> click =
        std::make_shared<engine::AudioClip>("Click", std::vector<int16_t>(4000, 1000), 8000);
    ZGameMgr* manager = nullptr;
    HomeScene* home = nullptr;
    RecordingPanel* game = nullptr;
    RecordingPanel* shop = nullptr;

    // A panel: a canvas root carrying the panel behaviour.
    template <class Panel>
    Panel& MakePanel(const std::string& name) {
        engine::GameObject& root = host.scene().CreateObject(name);
        root.AddComponent<engine::ui::Canvas>();
        return root.AddComponent<Panel>();
    }

    // A 200 x 100 button in the middle of the panel.
    ZButton& MakeButton(engine::GameObject& parent, const std::string& name,
                        std::shared_ptr<engine::AudioClip> sound = nullptr) {
        engine::GameObject& object = host.scene().CreateObject(name, &parent);
        object.AddComponent<engine::ui::RectTransform>().sizeDelta = {200.f, 100.f};
        object.AddComponent<engine::ui::Image>();
        object.AddComponent<engine::ui::Button>();
        ZButton& button = object.AddComponent<ZButton>();
        button.m_audioSFX = std::move(sound);
        return button;
    }

    // The manager gets its service list and its panels while the build is still open, so both are
    // in place before the first step starts it. A test with a further panel has to add it to the
    // manager itself.
    void BuildPanels() {
        engine::SceneBuild build(host.scene());
        home = &MakePanel<HomeScene>("HomeScene");
        game = &MakePanel<RecordingPanel>("GameScene");
        shop = &MakePanel<RecordingPanel>("ShopScene");
        manager = &host.scene().CreateObject("GameMgr").AddComponent<ZGameMgr>();
        manager->managers = scene::GameManagers();
        manager->m_listGameScenes = {home, game, shop};
    }

    // One event per frame: a press and its release are handled in two separate steps, so a test
    // can look at the state between them.
    void Pointer(Type type, Vec2 screen = kButtonAt) {
        host.input().QueuePointer(type, screen);
        host.Step();
    }

    // Joins the names in list order, so two visible panels would read "HomeScene,GameScene" and
    // none gives an empty string. Comparing the whole string therefore also proves that no other
    // listed panel is showing.
    std::string ShownPanels() const {
        std::string shown;
        for (ZGameScene* panel : manager->m_listGameScenes) {
            if (panel->gameObject().activeSelf()) {
                shown += (shown.empty() ? "" : ",") + panel->gameObject().name();
            }
        }
        return shown;
    }

    // Compares clip pointers, not contents, so a player counts when it holds this very clip
    // object.
    bool Playing(const std::shared_ptr<engine::AudioClip>& clip) const {
        for (engine::SoundPlayer* player : ZAudioMgr::Instance()->m_listAudioSource) {
            if (player->isPlaying() && player->clip() == clip) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PanelButtonTest, PlayOnHomeSoundsAtThePressAndSwitchesAtTheRelease) {
    BuildPanels();
    MakeButton(home->gameObject(), "btn_play", click);
    // The manager shows "GameScene" in this first step, so the switch to the home panel has to
    // follow it. The second step lets the button start before it is pressed.
    host.Step();
    manager->ShowScene("HomeScene");
    host.Step();

    Pointer(Type::Down);
    EXPECT_TRUE(Playing(click));
    // The sound already plays here, but the panel must not change until the release.
    EXPECT_EQ(ShownPanels(), "HomeScene");
    Pointer(Type::Up);
    EXPECT_EQ(ShownPanels(), "GameScene");
}

struct NameCase {
    const char* buttonName;
    const char* shownAfterClick;
    // The quotes make the trailing space of "btn_play " visible in the test output.
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.buttonName << '"'; }
};

class HomeButtonNameTest : public PanelButtonTest,
                           public ::testing::WithParamInterface<NameCase> {};

TEST_P(HomeButtonNameTest, NamesAreComparedExactly) {
    BuildPanels();
    MakeButton(home->gameObject(), GetParam().buttonName);
    host.Step();
    manager->ShowScene("HomeScene");
    Pointer(Type::Down);
    Pointer(Type::Up);
    EXPECT_EQ(ShownPanels(), GetParam().shownAfterClick);
}

// The two exact names switch panels. A different case or one trailing space leaves the home panel
// showing, as if the button had no action.
INSTANTIATE_TEST_SUITE_P(Cases, HomeButtonNameTest,
                         ::testing::Values(NameCase{"btn_play", "GameScene"},
                                           NameCase{"btn_shop", "ShopScene"},
                                           NameCase{"Btn_Play", "HomeScene"},
                                           NameCase{"BTN_SHOP", "HomeScene"},
                                           NameCase{"btn_play ", "HomeScene"}));

struct PanelCase {
    const char* label;
    bool pause;  // else the results panel
    const char* buttonName;
    const char* shownAfterClick;
    friend void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.label; }
};

class SimplePanelTest : public PanelButtonTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(SimplePanelTest, PlayButtonShowsItsPanel) {
    const PanelCase& c = GetParam();
    BuildPanels();
    ZGameScene* panel = nullptr;
    {
        engine::SceneBuild build(host.scene());
        // The two panel pointers have no common type of their own, so casting one branch to the
        // base lets the other convert to it.
        panel = c.pause ? static_cast<ZGameScene*>(&MakePanel<PauseScene>("PauseScene"))
                        : &MakePanel<ResultsScene>("ResultsScene");
        MakeButton(panel->gameObject(), c.buttonName);
    }
    // Checked before any step: the static instance must be set as soon as the build has closed.
    EXPECT_EQ(c.pause ? static_cast<ZGameScene*>(PauseScene::instance) : ResultsScene::instance,
              panel);
    // BuildPanels lists three panels only. Without this call ShowScene could not find the new one
    // by name, and ShownPanels would not report it.
    manager->AddScene(panel);
    host.Step();
    manager->ShowScene(panel->gameObject().name());
    Pointer(Type::Down);
    Pointer(Type::Up);
    EXPECT_EQ(ShownPanels(), c.shownAfterClick);
}

// The same button name leads to different places: "btn_play" goes to the game from the pause panel
// but to the home panel from the results. A name the panel does not know leaves it showing.
INSTANTIATE_TEST_SUITE_P(Cases, SimplePanelTest,
                         ::testing::Values(PanelCase{"PausePlay", true, "btn_play", "GameScene"},
                                           PanelCase{"PauseOther", true, "btn_shop", "PauseScene"},
                                           PanelCase{"ResultsPlay", false, "btn_play", "HomeScene"},
                                           PanelCase{"ResultsWrongCase", false, "btn_Play",
                                                     "ResultsScene"}));

TEST_F(PanelButtonTest, PressDraggedOffReportsDownButNoUp) {
    BuildPanels();
    MakeButton(game->gameObject(), "btn_retry");
    host.Step();
    Pointer(Type::Down);
    // The button is 200 wide, so its edge lies 100 from the centre; the move to 200 and the
    // release at 300 are both outside it.
    Pointer(Type::Move, kButtonAt + Vec2(200.f, 0.f));
    Pointer(Type::Up, kButtonAt + Vec2(300.f, 0.f));
    // A second press, released in place, gives a normal pair, so the abandoned press has left
    // nothing behind.
    Pointer(Type::Down);
    Pointer(Type::Up);
    EXPECT_EQ(game->reports,
              (std::vector<std::string>{"btn_retry down", "btn_retry down", "btn_retry up"}));
}

TEST_F(PanelButtonTest, BindsToTheRootPanelOnceAtFirstActivation) {
    BuildPanels();
    host.Step();
    manager->ShowScene("");  // every panel hidden: the button below does not start
    engine::GameObject& holder = host.scene().CreateObject("Holder", &game->gameObject());
    ZButton& button = MakeButton(holder, "btn_deep");
    host.Step();
    // The root panel is looked up when the button starts, so it is still null while the panel is
    // hidden.
    EXPECT_EQ(button.m_buttonRootScene, nullptr);

    manager->ShowScene("GameScene");
    host.Step();
    EXPECT_EQ(button.m_buttonRootScene, game);

    // Moved under another panel later, it still reports to the first one.
    button.transform().SetParent(&shop->transform(), false);
    manager->ShowScene("ShopScene");
    Pointer(Type::Down);
    Pointer(Type::Up);
    // The button sits under the shop panel and is pressed while that one shows, yet both reports
    // go to the game panel it was bound to at its start.
    EXPECT_EQ(game->reports, (std::vector<std::string>{"btn_deep down", "btn_deep up"}));
    EXPECT_TRUE(shop->reports.empty());
}

// The button has a clip and a canvas, but its root carries no panel behaviour, and that alone must
// keep the press silent.
TEST_F(PanelButtonTest, ButtonWithoutPanelAtItsRootIsIgnored) {
    engine::GameObject& canvas = host.scene().CreateObject("LooseCanvas");
    canvas.AddComponent<engine::ui::Canvas>();
    MakeButton(canvas, "btn_play", click);
    host.Step();
    Pointer(Type::Down);
    Pointer(Type::Up);
    EXPECT_FALSE(Playing(click));
}

TEST_F(PanelButtonTest, ShownPanelButtonTakesAPressInTheNextFrame) {
    BuildPanels();
    MakeButton(home->gameObject(), "btn_play");
    host.Step();  // the manager shows "GameScene": the home button has not started
    manager->ShowScene("HomeScene");
    // No step lies between showing the panel and this press, so the button has to start and take
    // the press within the same frame.
    Pointer(Type::Down);
    Pointer(Type::Up);
    EXPECT_EQ(ShownPanels(), "GameScene");
}

}  // namespace
