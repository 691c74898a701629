#pragma once

#include "autoplay/Autoplay.h"
#include "engine/Driver.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ProgramHost.h"
#include "engine/Scene.h"
#include "scene/AuthoredScene.h"
#include "scene/PlatformServices.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The real game, headless, driven in-process through the automation driver's commands. The
// data folder outlives restarts of the game within one test.
class JumpGameTest : public ::testing::Test {
protected:
    using Answer = engine::Driver::Answer;

    void SetUp() override { Start(); }

    void TearDown() override { Stop(); }

    void Start() {
        engine::LogCapture::Instance().Clear();
        engine::HostConfig config;
        config.headless = true;
        config.seed = m_seed;
        config.dataDir = m_dataDir.path();
        config.startMode = m_startMode;
        m_host = engine::MakeProgramHost(std::move(config), scene::AddDesktopServices,
                                         BuildAuthoredScene);
        m_driver = std::make_unique<engine::Driver>(*m_host, m_in, m_out);
        Do("step 2");
    }

    void Stop() {
        m_driver.reset();
        m_host.reset();
    }

    void Restart() {
        Stop();
        Start();
    }

    // Runs one driver command; a command the game refuses fails the test.
    Answer Do(const std::string& line) {
        Answer answer = m_driver->Execute(line);
        EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << answer.dump();
        return answer;
    }

    std::string Text(const std::string& name) { return Do("text " + name)["text"]; }
    bool Active(const std::string& name) { return Do("active " + name)["active"]; }
    Answer State() { return Do("state")["state"]; }
    Answer Prefs() { return Do("prefs")["prefs"]; }

    // Through the privacy notice and off the home screen, as a new player does.
    void AcceptPrivacyAndPlay() {
        Do("click btn_privacy_accept");
        Do("click objectPrivacyPolicyOK");
        Do("click btn_play");
        Do("step 1");
    }

    // Starts again as a returning player past the privacy notice and the first attempt's
    // tutorial, with `stored` on top.
    void RestartReturning(const std::vector<std::pair<std::string, int>>& stored) {
        host().prefs().SetInt("PrivacyPolicy", 1);
        host().prefs().SetInt(ModeZeroKey(), 0);
        for (const auto& [key, value] : stored) {
            host().prefs().SetInt(key, value);
        }
        host().prefs().Save();
        Restart();
    }

    // Steps until `done` holds, at most `seconds` of game time; false when it never did.
    template <class Condition>
    bool StepUntil(double seconds, Condition done) {
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            if (done()) {
                return true;
            }
            Do("step 1");
        }
        return done();
    }

    // Steps until the level counter reads `score`, at most two minutes of game time.
    bool ReachScore(int score) {
        return StepUntil(120, [&] { return State()["m_currentScore"] == score; });
    }

    // The store key of the first mode's level.
    static std::string ModeZeroKey();

    void DisableAutoplay() {
        for (Autoplay* bot : m_host->scene().FindObjectsOfType<Autoplay>(true)) {
            bot->SetEnabled(false);
        }
    }

    engine::Host& host() { return *m_host; }
    // The mode the next Start() plays in, as `--mode` asks.
    std::optional<int> m_startMode;
    // The random seed of the next start.
    int m_seed = 11;
    const std::filesystem::path& dataDir() const { return m_dataDir.path(); }

private:
    support::TestFolder m_dataDir{"tumbleroost-game"};
    std::istringstream m_in;
    std::ostringstream m_out;
    std::unique_ptr<engine::Host> m_host;
    std::unique_ptr<engine::Driver> m_driver;
};
