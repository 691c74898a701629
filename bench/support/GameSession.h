#pragma once
// The real game, headless, in-process, on a data folder of its own that goes with the session,
// driven through the automation driver's commands as the end-to-end tests drive it.

#include "engine/Driver.h"
#include "engine/Host.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

class GameSession {
public:
    // The host, and unless told otherwise the authored scene in it.
    explicit GameSession(bool buildScene = true);
    void BuildScene();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    engine::Host& host() { return *m_host; }
    // Runs one driver command; a refused command aborts the benchmark program.
    engine::Driver::Answer Do(const std::string& line);

    // Through the privacy notice to the home screen, as a new player does.
    void AcceptPrivacy();
    // From the home screen into the jump mode's play screen.
    void Play();

private:
    std::filesystem::path m_dataDir;
    std::istringstream m_in;
    std::ostringstream m_out;
    std::unique_ptr<engine::Host> m_host;
    std::unique_ptr<engine::Driver> m_driver;
};
