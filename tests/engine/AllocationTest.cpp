// Steady play must not allocate. This program counts its allocations through the
// benchmarks' replaced global allocator.
#include "../../bench/BusyScene.h"
#include "../../bench/support/AllocationCounter.h"

#include "app/ModeNumbers.h"
#include "app/ZObjectMgr.h"
#include "autoplay/Autoplay.h"
#include "control/GameScene.h"
#include "control/KVGamesceneInstance.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Prefs.h"
#include "engine/SaveWorker.h"
#include "engine/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorSprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "flight/KVCharacter.h"
#include "flight/PoleObject.h"
#include "modes/PWCharacter.h"
#include "modes/PWJump.h"
#include "platformservices/LocalGameServices.h"
#include "scene/AuthoredScene.h"
#include "scene/ModeRoster.h"
#include "scene/PlatformServices.h"
#include "support/ModeSwitch.h"
#include "support/TestFolder.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// One label on a canvas of its own, and a hash of each frame's pixels.
struct LabelStage {
    engine::Host host;
    engine::RenderSystem& render{engine::RenderSystem::Of(host)};
    engine::ui::RectTransform& rect;
    engine::ui::Text& label;

    LabelStage(engine::Vec2 size, int fontSize)
        : rect(host.scene()
                   .CreateObject("Label", &Canvas(host))
                   .AddComponent<engine::ui::RectTransform>()),
          label(rect.gameObject().AddComponent<engine::ui::Text>()) {
        rect.sizeDelta = size;
        label.SetFontSize(fontSize);
    }

    static engine::GameObject& Canvas(engine::Host& host) {
        engine::GameObject& canvas = host.scene().CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        return canvas;
    }

    // Shows `text` for one step and hashes the frame.
    uint64_t Shown(const char* text) {
        label.SetText(text);
        host.Step();
        return Drawn(render);
    }

    static uint64_t Drawn(engine::RenderSystem& render) {
        const engine::RenderTarget* target = render.RenderFrame();
        uint64_t hash = 14695981039346656037ull;
        const SDL_Surface* pixels = target ? target->surface() : nullptr;
        for (int i = 0; pixels && i < pixels->pitch * pixels->h; ++i) {
            hash = (hash ^ static_cast<const uint8_t*>(pixels->pixels)[i]) * 1099511628211ull;
        }
        return hash;
    }
};

// A screen that shows and a panel that does not yet (a results screen), drawn until the UI has
// prepared every widget for its first show. The screen shows widgets like the panel's, larger:
// the frame's drawing storage has grown to them, so what the panel's first show would allocate
// is its own.
struct HiddenPanelStage {
    engine::Host host;
    engine::RenderSystem& render{engine::RenderSystem::Of(host)};
    engine::ui::UISystem& ui{engine::ui::UISystem::Of(host)};
    engine::GameObject& canvas{LabelStage::Canvas(host)};
    engine::GameObject& screen{Child(canvas, {720.f, 1280.f})};
    engine::GameObject& panel{Child(canvas, {720.f, 1280.f})};

    HiddenPanelStage() { panel.SetActive(false); }

    engine::GameObject& Child(engine::GameObject& parent, engine::Vec2 size) {
        engine::GameObject& child = host.scene().CreateObject("Widget", &parent);
        child.AddComponent<engine::ui::RectTransform>().sizeDelta = size;
        return child;
    }

    // Frames drawn until every widget is prepared; false when that never happens.
    bool Prepared() {
        for (int frame = 0; frame < 600; ++frame) {
            host.Step();
            render.RenderFrame();
            if (ui.widgetsPrepared()) {
                return true;
            }
        }
        return false;
    }

    // The panel shown in place of the screen for one frame, which is hashed.
    uint64_t Shown() {
        screen.SetActive(false);
        panel.SetActive(true);
        host.Step();
        return LabelStage::Drawn(render);
    }
};

// The real scene on a host with the seed these tests play.
std::unique_ptr<engine::Host> AuthoredHost() {
    engine::HostConfig config;
    config.seed = 11;
    auto host = std::make_unique<engine::Host>(std::move(config));
    scene::AddGameServices(*host);
    BuildAuthoredScene(*host);
    return host;
}

TEST(AllocationTest, CounterSeesAllocations) {
    static std::unique_ptr<long> kept;
    AllocationCounter count;
    kept = std::make_unique<long>(1);
    EXPECT_EQ(count.count(), 1);
}

TEST(AllocationTest, CounterSeesCAllocations) {
    if (!AllocationCounter::CountsCAllocations()) {
        GTEST_SKIP() << "the sanitizer keeps the C allocator";
    }
    static void* volatile kept = nullptr;
    AllocationCounter count;
    kept = std::malloc(16);
    kept = std::realloc(kept, 64);
    std::free(kept);
    kept = std::calloc(4, 8);
    std::free(kept);
    EXPECT_EQ(count.count(), 3);
}

// A run past its best saves the best at every point. Once a key has been saved, the frame
// that saves it again with a new value allocates nothing; the write runs after the frame (the
// disk's own library is not counted).
TEST(AllocationTest, SavingAChangedIntAgainAllocatesNothingOnTheFrame) {
    const support::TestFolder folder("allocation-prefs");
    const std::filesystem::path file = folder.path() / "prefs.db";
    const auto worker = std::make_shared<engine::SaveWorker>(false);
    worker->Defer();
    auto prefs = engine::Prefs::Open(file, worker);
    const std::string key = "best score of the mode in play";
    long allocations = 0;
    for (int score = 1; score <= 40; ++score) {
        AllocationCounter count;
        prefs->SetInt(key, score);
        ASSERT_TRUE(prefs->Save());
        if (score > 2) {
            allocations += count.count();
        }
        worker->RunDeferred();
    }
    EXPECT_EQ(allocations, 0);
    prefs.reset();
    EXPECT_EQ(engine::Prefs::Open(file)->GetInt(key), 40);
}

// A run beating its best posts each new best to its leaderboard as it reaches it: once warm,
// neither the post nor the frame that answers it allocates, and every best is recorded.
TEST(AllocationTest, PostingANewBestAgainAllocatesNothingOnTheFrame) {
    const support::TestFolder folder("allocation-best");
    engine::HostConfig config;
    config.dataDir = folder.path();
    engine::Host host(std::move(config));
    auto& services = host.AddSystem(std::make_unique<platformservices::LocalGameServices>(
        host, platformservices::LocalGameServices::Config{.achievements = {},
                                                          .leaderboards = {{"lb_jump", "Jump"}}}));
    engine::SaveWorker& worker = host.saveWorker();
    int answered = 0;
    long allocations = 0;
    for (int score = 1; score <= 40; ++score) {
        // The record is written outside the count: only the frame's side is counted.
        worker.Hold();
        AllocationCounter post;
        services.ReportScore(score, "lb_jump",
                             [&answered](bool recorded) { answered += recorded; });
        const long posting = post.count();
        worker.Flush();
        AllocationCounter answer;
        host.Step();
        if (score > 2) {
            allocations += posting + answer.count();
        }
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(answered, 40);
    EXPECT_EQ(services.store().Best("lb_jump")->score, 40);
}

TEST(AllocationTest, SteadyFramesOfABusySceneAllocateNothing) {
    engine::Host host;
    BusyScene::Build(host);
    ASSERT_EQ(host.tweens().activeCount(), static_cast<size_t>(BusyScene::kTweens));
    // Long enough for every tween to have turned at both ends at least once.
    host.Step(120);
    const engine::Vec3 before = host.scene().objects().front()->transform().localPosition();

    AllocationCounter count;
    host.Step(100);
    EXPECT_EQ(count.count(), 0);
    EXPECT_NE(host.scene().objects().front()->transform().localPosition(), before)
        << "the scene really moved";
}

// A line logged in play (a point scored, a best posted) is kept by the log capture in storage
// it made beforehand, however long the line; the driver still reads every line back.
TEST(AllocationTest, ALoggedLineIsCapturedWithoutAllocating) {
    engine::LogCapture& capture = engine::LogCapture::Instance();
    capture.Clear();
    const std::string longLine(300, 'x');
    AllocationCounter count;
    for (int line = 0; line < 100; ++line) {
        capture.Append("Score: 12");
        capture.Append(longLine);
    }
    EXPECT_EQ(count.count(), 0);
    const std::vector<std::string> lines = capture.Drain();
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_EQ(lines.front(), "Score: 12");
    EXPECT_EQ(lines.back(), longLine);
}

// A pooled pole that has never been spawned yet is recoloured, marked as the next one and
// faded on its first spawn: its renderers already have materials of their own, so the pole
// modes' first pass through the pool allocates nothing for them.
TEST(AllocationTest, AFreshPooledPoleIsRecolouredWithoutAllocating) {
    const auto authored = AuthoredHost();
    engine::Host& host = *authored;
    host.Step(2);
    support::SwitchMode(*GameScene::instance, mode_numbers::kPerspective);
    PoleObject* fresh = nullptr;
    for (const auto& [name, copies] : ZObjectMgr::Instance()->objectContainer) {
        for (engine::GameObject* copy : copies) {
            auto* pole = copy->GetComponent<PoleObject>();
            fresh = pole && !pole->m_isInit && !copy->activeSelf() ? pole : fresh;
        }
    }
    ASSERT_NE(fresh, nullptr) << "a pooled pole that was never spawned";
    // The save thread is done with what the start and the mode change handed it (the game
    // services' store, the mode's prefs) before the count starts.
    host.saveWorker().Flush();
    AllocationCounter count;
    fresh->SetPipeColor(1);
    fresh->isNextPipe(true);
    fresh->setRenderersAlpha(0.5f);
    EXPECT_EQ(count.count(), 0);
}

// The home screen drawn in software, as a window without a graphics card draws it: sprites
// scaled and tinted, panels, the banner, pulsing buttons. Its pictures and texts are made on
// the first frames; after that a frame allocates nothing, SDL's renderer included.
TEST(AllocationTest, SteadyDrawnFramesOfTheHomeScreenAllocateNothing) {
    const auto authored = AuthoredHost();
    engine::Host& host = *authored;
    auto& render = engine::RenderSystem::Of(host);
    const auto drawnFrames = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            host.Step();
            ASSERT_TRUE(render.RenderFrame());
        }
    };
    drawnFrames(120);
    AllocationCounter count;
    drawnFrames(60);
    EXPECT_EQ(count.count(), 0);
}

// A label changing to other digits (a score, a coin counter) is drawn from glyphs already in
// the atlas: nothing is shaped or rendered and nothing allocated, and the new digits show.
TEST(AllocationTest, AChangedTextDrawsWithoutAllocating) {
    if (!engine::Font::Path()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    LabelStage stage({600.f, 160.f}, 90);
    const auto drawn = [&stage](const char* text) { return stage.Shown(text); };
    drawn("0123456789");
    const uint64_t twelve = drawn("12");
    AllocationCounter count;
    const uint64_t changed = drawn("21");
    const uint64_t back = drawn("12");
    EXPECT_EQ(count.count(), 0);
    EXPECT_NE(changed, twelve) << "the new digits show";
    EXPECT_EQ(back, twelve);
}

// A counter's figures are rendered with its look: a label showing a score, a gain, a share or
// a time for the first time copies their pictures into the atlas and allocates nothing.
TEST(AllocationTest, FiguresShownForTheFirstTimeDrawWithoutAllocating) {
    if (!engine::Font::Path()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    LabelStage stage({600.f, 160.f}, 70);
    const auto drawn = [&stage](const char* text) { return stage.Shown(text); };
    // The frame's drawing storage grows to the figures drawn larger, in a look of their own.
    stage.label.SetFontSize(90);
    drawn("+10 3/5 9.5");
    stage.label.SetFontSize(70);
    // One glyph: the look's first sheet keeps room for the figures.
    const uint64_t word = drawn("OOO");
    const size_t glyphs = engine::GlyphAtlas::GlyphCount();
    for (const char* figures : {"+10", "3/5", "9.5"}) {
        AllocationCounter count;
        const uint64_t shown = drawn(figures);
        EXPECT_EQ(count.count(), 0) << figures;
        EXPECT_NE(shown, word) << figures << " show";
    }
    EXPECT_EQ(engine::GlyphAtlas::GlyphCount(), glyphs);
}

// A label whose scale pulses (a score popping, a panel swelling) shows at a new size nearly
// every frame: its glyphs are laid out and rendered once, at the output's resolution, and only
// stretched with the scale, so after the first pulse nothing is allocated, the atlas does not
// grow and a size met again draws the same picture.
TEST(AllocationTest, ALabelWithAPulsingScaleDrawsWithoutAllocating) {
    if (!engine::Font::Path()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    LabelStage stage({300.f, 120.f}, 60);
    engine::Host& host = stage.host;
    auto& render = engine::RenderSystem::Of(host);
    engine::ui::RectTransform& rect = stage.rect;
    engine::ui::Text& label = stage.label;
    label.SetText("+10");
    label.outlineWidth = 3.f;
    // One pulse: 1 up to 1.8 and back, a different scale every frame.
    constexpr int kPulse = 90;
    const auto drawnAt = [&](int frame) {
        const float phase = static_cast<float>(frame % kPulse) / kPulse;
        const float scale = 1.f + 0.8f * (1.f - std::abs(2.f * phase - 1.f));
        rect.transform().SetLocalScale({scale, scale, 1.f});
        host.Step();
        return LabelStage::Drawn(render);
    };
    std::vector<uint64_t> firstPulse;
    for (int frame = 0; frame < kPulse; ++frame) {
        firstPulse.push_back(drawnAt(frame));
    }
    const size_t glyphs = engine::GlyphAtlas::GlyphCount();
    std::vector<uint64_t> laterPulses(firstPulse.size());
    AllocationCounter count;
    for (int frame = kPulse; frame < 3 * kPulse; ++frame) {
        laterPulses[static_cast<size_t>(frame % kPulse)] = drawnAt(frame);
    }
    EXPECT_EQ(count.count(), 0);
    EXPECT_EQ(engine::GlyphAtlas::GlyphCount(), glyphs);
    EXPECT_EQ(laterPulses, firstPulse);
    EXPECT_NE(firstPulse[kPulse / 4], firstPulse[0]) << "the label really swells";
}

// The first burst of tweens (coins flying to the counter) takes slots made with the host.
TEST(AllocationTest, TheFirstBurstOfTweensAllocatesNothing) {
    engine::Host host;
    engine::GameObject& coin = host.scene().CreateObject("Coin");
    host.Step();
    int landed = 0;
    AllocationCounter count;
    for (uint32_t i = 0; i < engine::Tweens::kPreparedSlots / 2; ++i) {
        host.tweens().MoveLocalX(coin, 1.f, 0.5f);
        host.tweens().DelayedCall(0.25f, [&landed] { ++landed; });
    }
    host.Step(60);
    EXPECT_EQ(count.count(), 0);
    EXPECT_EQ(landed, static_cast<int>(engine::Tweens::kPreparedSlots / 2));
    EXPECT_EQ(host.tweens().activeCount(), 0u);
}

// Clips played for the first time take room the audio system kept when it was made.
TEST(AllocationTest, ClipsPlayedForTheFirstTimeAllocateNothing) {
    engine::Host host;
    auto& player = host.scene().CreateObject("Speaker").AddComponent<engine::SoundPlayer>();
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (int16_t level = 1; level <= 8; ++level) {
        clips.push_back(std::make_shared<engine::AudioClip>(
            "Beep", std::vector<int16_t>(441, static_cast<int16_t>(level * 1000)), 44100));
    }
    host.Step();
    // The first clip played tells whether OpenAL takes clips here.
    player.SetClip(clips.back());
    player.Play();
    clips.pop_back();
    if (engine::AudioSystem::Of(host).bufferCount() == 0) {
        GTEST_SKIP() << "no OpenAL device takes clips here";
    }
    AllocationCounter count;
    for (const auto& clip : clips) {
        player.SetClip(clip);
        player.Play();
    }
    EXPECT_EQ(count.count(), 0);
    EXPECT_EQ(engine::AudioSystem::Of(host).bufferCount(), static_cast<int>(clips.size()) + 1);
}

// A label of a panel not shown yet is prepared in its look while other frames are drawn:
// shown for the first time, at a font size never drawn before, it allocates nothing, and
// shows.
TEST(AllocationTest, AHiddenLabelShownForTheFirstTimeAllocatesNothing) {
    if (!engine::Font::Path()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    HiddenPanelStage stage;
    for (const auto& [parent, fontSize] : {std::pair{&stage.screen, 96}, {&stage.panel, 83}}) {
        auto& label = stage.Child(*parent, {560.f, 400.f}).AddComponent<engine::ui::Text>();
        label.SetFontSize(fontSize);
        label.SetText("NEW AGENT! Wear it in the next run");
        label.outlineWidth = 3.f;
    }
    ASSERT_TRUE(stage.Prepared());
    const uint64_t hidden = LabelStage::Drawn(stage.render);
    const size_t glyphs = engine::GlyphAtlas::GlyphCount();
    AllocationCounter count;
    const uint64_t shown = stage.Shown();
    EXPECT_EQ(count.count(), 0);
    EXPECT_EQ(engine::GlyphAtlas::GlyphCount(), glyphs);
    EXPECT_NE(shown, hidden) << "the label shows";
}

// The jump mode in play on the real scene, the bot at the controls: the agent runs, jumps and
// jumps again in the air between the swinging barriers, under the level's sky. An attempt ends
// at the goal or a crash, which store the level and reset the agent: a stretch with an end in
// it is not steady play.
TEST(AllocationTest, SteadyFramesOfTheJumpModeInPlayAllocateNothing) {
    const auto authored = AuthoredHost();
    engine::Host& host = *authored;
    host.Step(2);
    GameScene& game = *GameScene::instance;
    ASSERT_EQ(game.GetMode(), mode_numbers::kJump);
    EnableAutoplay(host);
    host.Step(60 * 240);
    const auto& jump = dynamic_cast<const PWJump&>(*game.modes().m_scriptGamesceneInstance);
    const PWCharacter& agent = *jump.m_objectCharacter->GetComponent<PWCharacter>();
    const auto inPlay = [&] {
        return agent.m_eState == PWCHAR_STATE::RUN || agent.m_eState == PWCHAR_STATE::JUMP;
    };
    for (int attempt = 0; attempt < 20; ++attempt) {
        for (int frame = 0; frame < 60 * 60 && !inPlay(); ++frame) {
            host.Step();
        }
        ASSERT_TRUE(inPlay());
        const int level = game.progress().m_currentLevel;
        bool steady = true;
        // Saves are written on the save thread, off the frame: what the last attempt handed
        // over is written before play is counted.
        host.prefs().Flush();
        spdlog::set_level(spdlog::level::err);
        AllocationCounter count;
        for (int frame = 0; frame < 90; ++frame) {
            host.Step();
            steady = steady && inPlay();
        }
        const long allocations = count.count();
        spdlog::set_level(spdlog::level::info);
        if (!steady || game.progress().m_currentLevel != level) {
            // Past this attempt's end, to the next.
            for (int frame = 0; frame < 60 * 10 && inPlay(); ++frame) {
                host.Step();
            }
            continue;
        }
        EXPECT_EQ(allocations, 0);
        return;
    }
    FAIL() << "no attempt played on steadily";
}

// A pole mode in flight on the real scene, the bot at the controls: poles spawned from the
// pool as it passes them (moving, closing and arriving ones, sub-pipes, the level mode's flags
// and tree), street blocks reused, coins and score particles, trails, the light. The game's
// log lines go to the host's log capture, which keeps every line for the driver; they are
// left out of the count (the capture is the host's), play itself is counted. A run that
// passes its mode's best posts every new best to the local leaderboard store: such stretches
// are not the steady play counted here.
struct FlightCase {
    int mode;
    // Poles passed in one run before the count starts.
    int warmPoles;
};

class PoleFlightAllocationTest : public ::testing::TestWithParam<FlightCase> {};

TEST_P(PoleFlightAllocationTest, SteadyFramesInFlightAllocateNothing) {
    const FlightCase& flight = GetParam();
    const auto authored = AuthoredHost();
    engine::Host& host = *authored;
    host.Step(2);
    GameScene& game = *GameScene::instance;
    support::SwitchMode(game, flight.mode);
    EnableAutoplay(host);
    // Runs enough for every pooled pole and its coin to have been passed, closed and flown
    // once and for the tweens' storage to have grown to what play needs, then a stretch of
    // flight deep in a run; a run that crashes or passes its best in the stretch is not steady
    // play: fly the next.
    host.Step(60 * 240);
    const KVCharacter& character = *game.modes().m_scriptGamesceneInstance->m_scriptCharacter;
    for (int run = 0; run < 12; ++run) {
        for (int frame = 0; frame < 60 * 600 && game.GetScore() < flight.warmPoles; ++frame) {
            host.Step();
        }
        ASSERT_GE(game.GetScore(), flight.warmPoles);
        const int bestBefore = game.GetBestScore();
        spdlog::set_level(spdlog::level::err);
        AllocationCounter count;
        host.Step(90);
        const long allocations = count.count();
        spdlog::set_level(spdlog::level::info);
        const bool flying =
            !character.m_isDead &&
            game.modes().m_scriptGamesceneInstance->ModeState() == MODE_STATE_LEVEL::INGAME;
        if (!flying || game.GetScore() > bestBefore) {
            // Past this run's end, to the next.
            for (int frame = 0; frame < 60 * 600 && game.GetScore() != 0; ++frame) {
                host.Step();
            }
            continue;
        }
        EXPECT_EQ(allocations, 0);
        return;
    }
    FAIL() << "no run flew steadily on past pole " << flight.warmPoles;
}

INSTANTIATE_TEST_SUITE_P(Modes, PoleFlightAllocationTest,
                         ::testing::Values(FlightCase{mode_numbers::kPerspective, 24},
                                           FlightCase{mode_numbers::kLevel, 8},
                                           FlightCase{mode_numbers::kClassic, 24},
                                           FlightCase{mode_numbers::kExtreme, 24},
                                           FlightCase{mode_numbers::kExtremeFlappy, 6},
                                           FlightCase{mode_numbers::kOnePixel, 6}),
                         [](const ::testing::TestParamInfo<FlightCase>& info) {
                             return std::string(scene::kModeRoster[size_t(info.param.mode)].key);
                         });

}  // namespace
