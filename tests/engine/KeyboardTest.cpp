// The keyboard beyond key presses: typed text into a text field, the keys that tap the play
// area, and the keys that toggle full screen.
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PlayArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Utf8Case {
    const char* text;
    // Counts characters, not bytes. nullopt means that the text is refused as a whole, which
    // differs from the 0 of an empty text.
    std::optional<size_t> printable;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

// The star, space and bird take 3 + 1 + 4 = 8 bytes and count as 3. A single bad character spoils
// the text around it: "tab\there" gives nullopt, not the count of its printable letters.
TEST_P(Utf8Test, CountsPrintableCharactersAndRefusesEverythingElse) {
    EXPECT_EQ(engine::utf8::PrintableLength(GetParam().text), GetParam().printable);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Test,
    ::testing::Values(Utf8Case{"", 0}, Utf8Case{"Ada", 3}, Utf8Case{"Zoë", 3},
                      Utf8Case{"\xe2\x98\x85 \xf0\x9f\x90\xa6", 3},  // a star, a space, a bird
                      Utf8Case{"tab\there", std::nullopt}, Utf8Case{"\x7f", std::nullopt},
                      Utf8Case{"\xc2\x85", std::nullopt},          // a C1 control
                      Utf8Case{"a\xe2\x80\xae", std::nullopt},     // right-to-left override
                      Utf8Case{"\xef\xbb\xbf", std::nullopt},      // byte-order mark
                      Utf8Case{"\xc0\xaf", std::nullopt},          // overlong '/'
                      Utf8Case{"\xed\xa0\x80", std::nullopt},      // a surrogate
                      Utf8Case{"\xf4\x90\x80\x80", std::nullopt},  // past U+10FFFF
                      Utf8Case{"\xe2\x98", std::nullopt},          // cut short
                      Utf8Case{"\xff", std::nullopt}));

class KeyboardTest : public ::testing::Test {
protected:
    engine::Host host;
    std::vector<std::string> log;

    // Press and release go into separate frames, so the key is seen as held for one frame. Queued
    // events take effect in Step.
    void Key(const char* name) {
        host.input().QueueKeyDown(name);
        host.Step();
        host.input().QueueKeyUp(name);
        host.Step();
    }
};

TEST_F(KeyboardTest, ATextFieldTakesPrintableTextUpToItsLengthAndEnterKeepsIt) {
    engine::GameObject& object = host.scene().CreateObject("field");
    auto& text = object.AddComponent<engine::ui::Text>();
    auto& field = object.AddComponent<engine::ui::TextField>();
    field.maxLength = 5;
    field.onSubmit.AddListener([&] { log.push_back("kept " + field.value()); });
    field.SetValue("Bo");
    // Text that arrives with no edit open is dropped, not saved up: it does not turn up after
    // Begin either.
    host.input().QueueText("ignored");
    host.Step();
    EXPECT_EQ(text.text(), "Bo") << "nothing is typed before the edit starts";

    field.Begin();
    EXPECT_TRUE(host.input().textInputActive());
    // The control characters and the broken byte are dropped while their neighbours are kept. "Bo"
    // plus "b", "ë" and one "z" reaches the limit of five characters, so the other two are cut.
    // The bar shown during the edit does not count towards the limit.
    host.input().QueueText("b\x1b\xff");
    host.input().QueueText("ë\tzzz");
    host.Step();
    EXPECT_EQ(text.text(), "Bobëz|");
    // Backspace removes whole characters: first the "z", then the "ë" with both of its bytes.
    Key("backspace");
    Key("backspace");
    EXPECT_EQ(text.text(), "Bob|");
    Key("return");
    EXPECT_EQ(text.text(), "Bob");
    EXPECT_FALSE(host.input().textInputActive());
    EXPECT_EQ(log, std::vector<std::string>{"kept Bob"});

    // Escape arrives in the same frame as the typed text and throws the edit away: the old value
    // returns and onSubmit is not called, so the log stays at one entry.
    field.Begin();
    host.input().QueueText("!!");
    host.input().QueueKeyDown("escape");
    host.Step();
    EXPECT_EQ(text.text(), "Bob");
    EXPECT_FALSE(host.input().GetKeyDown("escape")) << "the field took the back key";
    EXPECT_EQ(log.size(), 1u);
}

struct TapCase {
    const char* name;
    bool panelOverTheMiddle;
    const char* key;
    // The whole log expected after press and release; empty means that the key must not reach the
    // play area.
    std::vector<std::string> taps;
};

class TapKeyTest : public KeyboardTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapKeyTest, PressesAndReleasesTheMiddleOfThePlayAreaWhenNothingIsInFront) {
    engine::ui::UISystem::Of(host);
    auto& area = host.scene().CreateObject("PlayArea").AddComponent<engine::ui::PlayArea>();
    area.onPointerDown.AddListener([&] { log.push_back("down"); });
    area.onPointerUp.AddListener([&] { log.push_back("up"); });
    // The panel keeps its default position, where its 200 by 200 image covers the middle of the
    // play area, the point that a key taps.
    if (GetParam().panelOverTheMiddle) {
        engine::GameObject& canvas = host.scene().CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& panel = host.scene().CreateObject("Panel", &canvas);
        auto& rect = panel.AddComponent<engine::ui::RectTransform>();
        rect.sizeDelta = {200.f, 200.f};
        panel.AddComponent<engine::ui::Image>();
    }
    host.input().QueueKeyDown(GetParam().key);
    host.Step();
    // A copy taken while the key is still down, to tell a tap that ends with the key from one that
    // sends both events at once.
    const std::vector<std::string> pressed = log;
    host.input().QueueKeyUp(GetParam().key);
    host.Step();
    EXPECT_EQ(log, GetParam().taps);
    if (!log.empty()) {
        EXPECT_EQ(pressed, std::vector<std::string>{"down"}) << "released with the key";
        // The middle in play area units, which fits an area of 720 by 1280.
        EXPECT_EQ(area.lastPosition(), engine::Vec2(360.f, 640.f));
    }
}

// The last argument makes the case name part of the test name. GoogleTest wants such names unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, TapKeyTest,
                         ::testing::Values(TapCase{"Space", false, "space", {"down", "up"}},
                                           TapCase{"Enter", false, "return", {"down", "up"}},
                                           TapCase{"Up", false, "up", {"down", "up"}},
                                           TapCase{"OtherKey", false, "s", {}},
                                           TapCase{"UnderAPanel", true, "space", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, F11AndAltEnterToggleFullScreenOnlyWithAWindow) {
    std::vector<bool> applied;
    Key("f11");
    EXPECT_FALSE(host.display().fullscreen()) << "no window";

    // The callback plays the window: it notes the requested mode and reports success. The false
    // after it is the mode the window starts in.
    host.display().Attach(
        [&](bool fullscreen) {
            applied.push_back(fullscreen);
            return true;
        },
        false);
    Key("f11");
    EXPECT_TRUE(host.display().fullscreen());
    // Both keys go down within one frame. The toggle uses up the Enter, so nothing else sees it as
    // pressed.
    host.input().QueueKeyDown("left alt");
    host.input().QueueKeyDown("return");
    host.Step();
    EXPECT_FALSE(host.input().GetKeyDown("return")) << "no tap for the Enter of Alt+Enter";
    EXPECT_FALSE(host.display().fullscreen());
    // No Step follows these releases; they are handled by the first Step inside Key, queued ahead
    // of its new press, so that Enter comes without Alt.
    host.input().QueueKeyUp("left alt");
    host.input().QueueKeyUp("return");
    Key("return");
    EXPECT_EQ(applied, (std::vector<bool>{true, false})) << "Enter alone toggles nothing";

    // Detaching brings back the state before Attach: full screen is not on offer and a request for
    // it returns false.
    host.display().Detach();
    EXPECT_FALSE(host.display().canFullscreen());
    EXPECT_FALSE(host.display().SetFullscreen(true));
}

}  // namespace
