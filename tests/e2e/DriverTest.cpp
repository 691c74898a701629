/*
 * Tests the driver that plays the game from text commands and answers each with a JSON object, at
 * two levels. The fixture tests build a small scene in-process and pass commands straight to the
 * driver or through string streams, then check the answer against the scene, the host's clock and
 * a probe behaviour that records what reached game code. The program tests launch the real game as
 * a process with commands on its standard input, and judge it by exit code and output. Frame
 * numbers in the expectations are running totals, so the order of commands within a test matters.
 */
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/StateReporter.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/ModeRoster.h"
#include "support/Program.h"
#include "support/TestFolder.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Host;
using engine::Input;
using json = nlohmann::ordered_json;

// What the game saw of the pointer and keys, frame by frame.
class InputProbe : public engine::Cloneable<InputProbe> {
public:
    struct Seen {
        int64_t frame;
        Input::PointerEvent::Type type;
        engine::Vec2 position;
    };
    std::vector<Seen> pointer;
    std::vector<int64_t> escapeDownFrames;
    std::vector<bool> pauses;
    std::vector<bool> focus;
    // Frame counts start at 0, so -1 matches no frame and the probe leaves the host running until
    // a test sets a real one.
    int64_t quitAtFrame = -1;

    // Runs inside a step, so the recorded frame is the one in which game code could first react,
    // not the one reported in the command's answer.
    void Update() override {
        const int64_t frame = host().time().frameCount;
        for (const auto& e : host().input().pointerEvents()) {
            pointer.push_back({frame, e.type, e.position});
        }
        if (host().input().GetKeyDown("escape")) {
            escapeDownFrames.push_back(frame);
        }
        if (frame == quitAtFrame) {
            host().RequestQuit();
        }
    }
    void OnPause(bool paused) override { pauses.push_back(paused); }
    void OnFocus(bool focused) override { focus.push_back(focused); }
};

// Gives the `state` command something to report. The fixture leaves it out of the scene, so
// without it that command answers "no game controller".
class FixtureReporter : public engine::Cloneable<FixtureReporter>, public engine::StateReporter {
public:
    json ReportState() const override { return {{"m_eState", 1}, {"m_isAtMenu", true}}; }
};

// Each line must be a complete JSON value: json::parse throws on anything else, so a stray log
// line mixed into the answers fails the calling test.
std::vector<json> JsonLines(const std::string& text) {
    std::vector<json> answers;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        answers.push_back(json::parse(line));
    }
    return answers;
}

class DriverTest : public ::testing::Test {
protected:
    DriverTest() {
        engine::SceneBuild build(host.scene());
        probe = &host.scene().CreateObject("Probe").AddComponent<InputProbe>();
        GameObject& label = host.scene().CreateObject("Score Label");
        label.transform().SetLocalPosition({1.f, 2.f, 3.f});
        label.AddComponent<engine::ui::Text>().SetText("12 TRIES");
        GameObject& play = host.scene().CreateObject("btn_play");
        button = &play.AddComponent<engine::ui::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        GameObject& hidden = host.scene().CreateObject("btn_hidden");
        hidden.AddComponent<engine::ui::Button>();
        // The object has a button, so a click on it can be refused only for being inactive, not
        // for lacking something to press.
        hidden.SetActive(false);
    }

    // Skips the input and output streams. Only the tests that call driver.Run() exercise line
    // reading and the printed answers.
    json Run(const std::string& line) { return driver.Execute(line); }

    // Declared before the host, which calls back into the fixture until it is gone.
    int clicks = 0;
    Host host;
    InputProbe* probe = nullptr;
    engine::ui::Button* button = nullptr;
    std::istringstream in;
    std::ostringstream out;
    // Stays last: it is built from the host and both streams, so they must exist before it and
    // outlive it.
    engine::Driver driver{host, in, out};
};

TEST_F(DriverTest, BadCommandsGetAnErrorAndChangeNothing) {
    // All of these run at frame 0, which shows the order of checks: a click on an inactive object
    // or one without a button gets its own error before the one about nothing being on screen. The
    // cap of 216000 frames is an hour at 60 a second, so `wait 3600.02` (216001.2 frames) is just
    // over it. A huge finite wait hits the cap, while `inf` is refused as a number. The explicit
    // length on the `shot` case carries the NUL into the command, where a plain literal would end
    // at it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"foo", "unknown command 'foo'"},
        {"", "empty command"},
        {"step", "usage: step N"},
        {"step -1", "bad number '-1'"},
        {"step 2x", "bad number '2x'"},
        {"wait nan", "bad number 'nan'"},
        {"wait -0.5", "bad number '-0.5'"},
        {"tap 10", "usage: tap|down|up [X Y]"},
        {"tap 10 inf", "bad number 'inf'"},
        {"text Nobody", "no object named 'Nobody'"},
        {"text btn_play", "no text on 'btn_play'"},
        {"click btn_hidden", "object 'btn_hidden' is not active"},
        {"click btn_play", "nothing is on screen yet: step a frame first"},
        {"click Score Label", "no button on 'Score Label'"},
        {"state", "no game controller"},
        {"shot", "usage: shot FILE"},
        {"step 216001", "at most 216000 frames a command"},
        {"step 99999999999999999999", "bad number '99999999999999999999'"},
        {"wait 3600.02", "at most 216000 frames a command"},
        {"wait 1e300", "at most 216000 frames a command"},
        {"wait inf", "bad number 'inf'"},
        {std::string("shot a\0b.png", 11), "a file name cannot hold a NUL byte"},
        {"focus", "usage: focus on|off"},
        {"focus maybe", "usage: focus on|off"},
        {"stats now", "usage: stats"},
    };
    for (const auto& [command, error] : cases) {
        const json answer = Run(command);
        // Compares the whole object, so an extra field such as a frame number would fail too.
        EXPECT_EQ(answer, (json{{"ok", false}, {"error", error}})) << command;
    }
    EXPECT_EQ(host.time().frameCount, 0);
    EXPECT_FALSE(driver.finished());
}

TEST_F(DriverTest, StepAndWaitAdvanceWholeFrames) {
    EXPECT_EQ(Run("step 3")["frame"], 3);
    // Half a second is 30 frames, added to the 3 already run.
    EXPECT_EQ(Run("wait 0.5")["frame"], 33);
    EXPECT_EQ(Run("wait 0.1")["frame"], 39) << "0.1 s is six frames, not seven";
    // 0.01 s is 0.6 of a frame and still advances one whole frame, so a short wait does not stand
    // still.
    const json answer = Run("wait 0.01");
    EXPECT_EQ(answer["frame"], 40);
    EXPECT_NEAR(answer["time"].get<double>(), 40.0 / 60.0, 1e-4);
    // Zero is a valid count: nothing advances, and the answer still carries the current frame.
    EXPECT_EQ(Run("step 0")["frame"], 40);
}

// A tap costs two frames, while `down` and `up` cost one each, which gives the six consecutive
// frames below. A tap without coordinates lands at 360, 640 even though the previous one was
// elsewhere, but a bare `up` releases where the pointer was pressed, at 5, 6.
TEST_F(DriverTest, TapPressesInOneFrameAndReleasesInTheNext) {
    using Type = Input::PointerEvent::Type;
    Run("tap 100 200.5");
    Run("tap");
    Run("down 5 6");
    Run("up");
    // Stops the test here on a wrong count, since the loop below indexes the recorded events by
    // the expected size.
    ASSERT_EQ(probe->pointer.size(), 6u);
    const std::vector<std::tuple<int64_t, Type, engine::Vec2>> expected = {
        {1, Type::Down, {100.f, 200.5f}}, {2, Type::Up, {100.f, 200.5f}},
        {3, Type::Down, {360.f, 640.f}},  {4, Type::Up, {360.f, 640.f}},
        {5, Type::Down, {5.f, 6.f}},      {6, Type::Up, {5.f, 6.f}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(probe->pointer[i].frame, std::get<0>(expected[i])) << i;
        EXPECT_EQ(probe->pointer[i].type, std::get<1>(expected[i])) << i;
        EXPECT_EQ(probe->pointer[i].position, std::get<2>(expected[i])) << i;
    }
    EXPECT_FALSE(host.input().pointerHeld());
}

// The command takes two frames, one with the key down and one to release it. It is sent as
// `Escape` and seen by the game as `escape`. The two extra steps would expose a key that stays
// down or is reported again.
TEST_F(DriverTest, KeyIsDownForOneFrameThenReleased) {
    EXPECT_EQ(Run("key Escape")["frame"], 2);
    Run("step 2");
    EXPECT_EQ(probe->escapeDownFrames, std::vector<int64_t>{1});
    EXPECT_FALSE(host.input().GetKey("escape"));
}

TEST_F(DriverTest, ClickPressesTheButtonOfAnActiveObject) {
    // A click is refused until a frame has run.
    Run("step 1");
    const json answer = Run("click btn_play");
    EXPECT_TRUE(answer["ok"]);
    // The click itself uses up one frame, and by its end the button is no longer held.
    EXPECT_EQ(answer["frame"], 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed());
    button->interactable = false;
    EXPECT_EQ(Run("click btn_play")["error"], "button on 'btn_play' is not interactable");
    EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, ReportsObjectsTextsAndState) {
    // Everything after the command word is the object name, so names with spaces need no quotes.
    EXPECT_EQ(Run("text Score Label"), (json{{"ok", true}, {"text", "12 TRIES"}}));
    EXPECT_EQ(Run("active btn_hidden"), (json{{"ok", true}, {"active", false}}));
    EXPECT_EQ(Run("find Score Label"),
              (json{{"ok", true}, {"position", {1.f, 2.f, 3.f}}, {"active", true}}));

    // Added after the driver was built and with no step in between, so the command has to find the
    // reporter when it is asked.
    host.scene().CreateObject("GameScene").AddComponent<FixtureReporter>();
    EXPECT_EQ(Run("state"),
              (json{{"ok", true}, {"state", {{"m_eState", 1}, {"m_isAtMenu", true}}}}));
}

TEST_F(DriverTest, StatsCountWhatTheRunHolds) {
    Run("step 1");
    // Later counts are compared with this baseline, so the fixture's own objects and textures do
    // not matter.
    const json before = Run("stats")["stats"];
    GameObject& ball = host.scene().CreateObject("Ball");
    ball.AddComponent<engine::Rigidbody2D>();
    // Held in a local so that the texture is still alive when the counts are taken. Its 4 by 2
    // pixels at 4 bytes each make the 32 bytes expected below.
    const auto picture = engine::Texture::FromSurface(
        SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32));
    Run("step 1");
    const json falling = Run("stats")["stats"];
    EXPECT_EQ(falling["objects"], before["objects"].get<int>() + 1);
    EXPECT_EQ(falling["activeObjects"], before["activeObjects"].get<int>() + 1);
    EXPECT_EQ(falling["bodies"], before["bodies"].get<int>() + 1);
    EXPECT_EQ(falling["awakeBodies"], before["awakeBodies"].get<int>() + 1);
    EXPECT_EQ(falling["textures"], before["textures"].get<int>() + 1);
    EXPECT_EQ(falling["textureBytes"], before["textureBytes"].get<int>() + 4 * 2 * 4);
    // Memory use differs from run to run, so only its presence can be checked.
    EXPECT_GT(falling["rssKiB"], 0);

    ball.SetActive(false);
    Run("step 1");
    const json parked = Run("stats")["stats"];
    EXPECT_EQ(parked["activeObjects"], before["activeObjects"]);
    EXPECT_EQ(parked["bodies"], before["bodies"]) << "a parked body leaves the simulation";
    EXPECT_EQ(parked["awakeBodies"], before["awakeBodies"]);
}

TEST_F(DriverTest, LogGivesTheLinesSinceTheLastCall) {
    // Throws away whatever was logged earlier, because reading the log also empties it. The last
    // call in this test relies on the same rule to get an empty list.
    Run("log");
    spdlog::info("Driver test line");
    const json lines = Run("log")["lines"];
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Driver test line"), lines.end());
    EXPECT_EQ(Run("log")["lines"], json::array());
}

// No step is run between the commands, so the behaviours must be told at once rather than in the
// next frame.
TEST_F(DriverTest, PauseResumeAndFocusReachBehaviours) {
    EXPECT_EQ(Run("pause"), (json{{"ok", true}}));
    EXPECT_TRUE(host.applicationPaused());
    Run("resume");
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(Run("focus off"), (json{{"ok", true}}));
    Run("focus on");
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
}

TEST_F(DriverTest, PrefsListsEveryKeyWithItsType) {
    // Neither value is saved first, so the command has to report what the store holds in memory.
    // The number must come back as a number and the name as a string.
    host.prefs().SetInt("coins", 25);
    host.prefs().SetString("playerName", "Ada");
    const json prefs = Run("prefs")["prefs"];
    EXPECT_EQ(prefs["coins"], 25);
    EXPECT_EQ(prefs["playerName"], "Ada");
}

TEST_F(DriverTest, ShotWritesAPng) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "driver shot.png";
    // A picture left by an earlier run would otherwise satisfy the check. The space in the file
    // name also shows that the path is the whole rest of the line.
    std::filesystem::remove(file);
    EXPECT_TRUE(Run("shot " + file.string())["ok"]);
    std::ifstream png(file, std::ios::binary);
    char signature[8] = {};
    png.read(signature, sizeof signature);
    // A PNG file starts with one non-text byte followed by these three letters. The buffer is
    // zeroed, so a missing or empty file fails the comparison instead of reading garbage.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(DriverTest, ShotErrorsNameTheWholePath) {
    const support::TestFolder folder("tumbleroost-shot");
    // A regular file used as a folder in the path makes the write fail with "Not a directory",
    // whatever the user's permissions.
    std::ofstream(folder.path() / "file") << "not a folder";
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const json relative = Run("shot file/x.png");
    // The working directory belongs to the whole process, so it is put back before the result is
    // checked.
    std::filesystem::current_path(before);
    EXPECT_EQ(relative["error"],
              "could not write '" + (folder.path() / "file/x.png").string() + "': Not a directory");
}

// On Linux each write to /dev/full fails as if the disk were full, so the error appears only once
// data is written. The last check guards against error handling that deletes or replaces the
// target.
TEST_F(DriverTest, AShotOnAFullDeviceIsAnErrorWithTheReason) {
    const json answer = Run("shot /dev/full");
    EXPECT_FALSE(answer["ok"]);
    EXPECT_EQ(answer["error"], "could not write '/dev/full': No space left on device");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")) << "the device is left alone";
}

TEST_F(DriverTest, RunAnswersLineByLineUntilQuit) {
    // The bad command in the middle must not end the loop, and the step after `quit` must not run:
    // four answers, with the clock still at 3.
    in.str("step 3\nprefs\nfoo\nquit\nstep 1\n");
    driver.Run();
    const std::vector<json> answers = JsonLines(out.str());
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0]["frame"], 3);
    EXPECT_TRUE(answers[1]["ok"]);
    EXPECT_FALSE(answers[2]["ok"]);
    EXPECT_EQ(answers[3], (json{{"ok", true}}));
    EXPECT_EQ(host.time().frameCount, 3);
    EXPECT_TRUE(host.quitRequested());
}

TEST_F(DriverTest, AnOverlongLineIsRefusedWithoutBeingEchoed) {
    // The prefix puts the line five bytes over the limit. The rest of it must be dropped up to the
    // newline, or its tail would be taken for another command before `step 1`.
    const std::string longLine = "text " + std::string(engine::Driver::kMaxLineBytes, 'x');
    in.str(longLine + "\nstep 1\n");
    driver.Run();
    const std::vector<json> answers = JsonLines(out.str());
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0],
              (json{{"ok", false}, {"error", "line longer than 65536 bytes, ignored"}}));
    EXPECT_EQ(answers[1]["frame"], 1);
    // The refused line alone is over 65000 bytes, so this small total proves that none of it was
    // copied at length into the answer.
    EXPECT_LT(out.str().size(), 200u);
}

TEST_F(DriverTest, StopsWhenTheGameQuits) {
    // The probe asks to quit in the middle of the ten-frame step, which ends early at frame 5. The
    // second command then gets no answer.
    probe->quitAtFrame = 5;
    in.str("step 10\nstep 1\n");
    driver.Run();
    const std::vector<json> answers = JsonLines(out.str());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["frame"], 5);
    EXPECT_TRUE(driver.finished());
}

using support::ProgramRun;
using support::ProgramSetup;
using support::RunGame;

TEST(ProgramTest, HeadlessDriverAnswersOneJsonLinePerCommand) {
    const support::TestFolder folder("tumbleroost-program");
    // This subfolder does not exist yet, so the program has to create it.
    const std::string dataDir = (folder.path() / "saved").string();
    const ProgramRun run = RunGame({"--headless", "--driver", "--seed", "7", "--data-dir", dataDir},
                                   ProgramSetup::WithInput("step 3\nprefs\nfoo\nquit\n"));
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<json> answers = JsonLines(run.out);
    ASSERT_EQ(answers.size(), 4u) << run.out;
    EXPECT_EQ(answers[0]["frame"], 3);
    EXPECT_TRUE(answers[1]["prefs"].is_object());
    EXPECT_EQ(answers[2], (json{{"ok", false}, {"error", "unknown command 'foo'"}}));
    EXPECT_EQ(answers[3], (json{{"ok", true}}));
    EXPECT_TRUE(std::filesystem::is_directory(dataDir)) << "the data folder is created";
}

// Before the first frame nothing has started behind the buttons: a click is refused, and the
// game plays on.
TEST(ProgramTest, AClickBeforeTheFirstFrameIsRefused) {
    const support::TestFolder folder("tumbleroost-program");
    const std::string dataDir = (folder.path() / "saved").string();
    // After the refusal the same process must still step and accept a click, which shows that the
    // early click left it usable.
    const ProgramRun run = RunGame(
        {"--headless", "--driver", "--seed", "7", "--data-dir", dataDir},
        ProgramSetup::WithInput("click btn_play\nstep 30\nclick btn_privacy_accept\nquit\n"));
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<json> answers = JsonLines(run.out);
    ASSERT_EQ(answers.size(), 4u) << run.out;
    EXPECT_EQ(answers[0],
              (json{{"ok", false}, {"error", "nothing is on screen yet: step a frame first"}}));
    EXPECT_EQ(answers[1]["ok"], true);
    EXPECT_EQ(answers[2]["ok"], true) << answers[2];
}

TEST(ProgramTest, WindowDriverShowsFramesAndKeepsStandardOutputForAnswers) {
    const support::TestFolder folder("tumbleroost-program");
    // SDL's dummy video driver lets the windowed path run on a machine without a display.
    ProgramSetup setup = ProgramSetup::WithEnv({"SDL_VIDEODRIVER=dummy"});
    setup.input = "step 2\nquit\n";
    const ProgramRun run =
        RunGame({"--driver", "--window", "300x500", "--data-dir", folder.path()}, setup);
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<json> answers = JsonLines(run.out);
    // Two commands, two lines: anything else printed to standard output would break the parsing or
    // this count.
    ASSERT_EQ(answers.size(), 2u) << run.out;
    EXPECT_EQ(answers[0]["frame"], 2);
}

TEST(ProgramTest, RunsAndStopsByTheCommandLine) {
    const support::TestFolder folder("tumbleroost-program");
    const std::string dataDir = folder.path().string();
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> env;
        bool succeeds;
    };
    // The runs meant to succeed have a frame limit, so they end by themselves without a driver.
    // The others are refused for a size without a height, a negative count and an unknown option.
    const std::vector<Case> cases = {
        {{"--headless", "--frames", "30", "--data-dir", dataDir}, {}, true},
        {{"--frames", "3", "--window", "300x500", "--data-dir", dataDir},
         {"SDL_VIDEODRIVER=dummy"},
         true},
        {{"--headless", "--window", "300"}, {}, false},
        {{"--headless", "--frames", "-1"}, {}, false},
        {{"--headless", "--bogus"}, {}, false},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunGame(c.args, ProgramSetup::WithEnv(c.env));
        // Each case has at least two arguments, which the message relies on. Only zero or non-zero
        // is compared, not the exact status.
        EXPECT_EQ(run.exitCode == 0, c.succeeds) << c.args[1] << " gave " << run.exitCode;
    }
}

}  // namespace

namespace {

TEST(ProgramTest, ModeOutsideTheGameIsRefusedWithStatusTwo) {
    const support::TestFolder folder("tumbleroost-program");
    // Starts with a number below the roster and one equal to its size, then the loop adds each
    // mode that is listed but not offered.
    std::vector<std::string> refused = {"-1", std::to_string(scene::kModeRoster.size())};
    for (const scene::RosterMode& mode : scene::kModeRoster) {
        if (!mode.offered()) {
            refused.push_back(std::to_string(mode.number));
        }
    }
    for (const std::string& mode : refused) {
        const ProgramRun run =
            RunGame({"--headless", "--frames", "2", "--mode", mode, "--data-dir", folder.path()});
        EXPECT_EQ(run.exitCode, 2) << "--mode " << mode;
    }
    // Uses the same data folder as the refused runs and must still see a first start. The input
    // has no `quit`, so reaching its end must also stop the program with status 0.
    const ProgramRun played =
        RunGame({"--headless", "--driver", "--mode", "0", "--data-dir", folder.path()},
                ProgramSetup::WithInput("step 2\nstate\n"));
    EXPECT_EQ(played.exitCode, 0);
    const std::vector<json> answers = JsonLines(played.out);
    ASSERT_EQ(answers.size(), 2u) << played.out;
    EXPECT_EQ(answers[1]["state"]["m_currentMode"], 0);
    EXPECT_EQ(answers[1]["state"]["best"], -1) << "the first start's tutorial level";
    EXPECT_EQ(answers[1]["state"]["modeState"], 0);
}

}  // namespace
