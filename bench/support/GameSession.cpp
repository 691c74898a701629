/*
 * Sets up a headless game on a temporary folder and drives it with text commands, ending the
 * program at the first refusal. The folder name varies only with the process id and the
 * constructor empties the folder, so one process must not hold two sessions at once.
 */
#include "GameSession.h"

#include "engine/ProgramHost.h"
#include "scene/AuthoredScene.h"
#include "scene/PlatformServices.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

GameSession::GameSession(bool buildScene)
    : m_dataDir(std::filesystem::temp_directory_path() /
                ("tumbleroost-bench-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(m_dataDir);
    std::filesystem::create_directories(m_dataDir);
    engine::HostConfig config;
    config.headless = true;
    config.seed = 11;
    config.dataDir = m_dataDir;
    m_host = engine::MakeProgramHost(std::move(config), scene::AddDesktopServices,
                                     buildScene ? BuildAuthoredScene : nullptr);
    m_driver = std::make_unique<engine::Driver>(*m_host, m_in, m_out);
}

void GameSession::BuildScene() {
    BuildAuthoredScene(*m_host);
}

GameSession::~GameSession() {
    // The driver was built on a reference to the host, so it goes first, and the host goes before
    // its data folder. The error_code overload keeps a failed removal from throwing out of the
    // destructor.
    m_driver.reset();
    m_host.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_dataDir, ignored);
}

engine::Driver::Answer GameSession::Do(const std::string& line) {
    engine::Driver::Answer answer = m_driver->Execute(line);
    // An answer without "ok" counts as refused.
    if (!answer.value("ok", false)) {
        std::fprintf(stderr, "bench: '%s' refused: %s\n", line.c_str(), answer.dump().c_str());
        std::abort();
    }
    return answer;
}

void GameSession::AcceptPrivacy() {
    Do("step 2");
    Do("click btn_privacy_accept");
    Do("click objectPrivacyPolicyOK");
    Do("step 2");
}

void GameSession::Play() {
    Do("click btn_play");
    Do("step 2");
}
