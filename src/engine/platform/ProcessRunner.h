#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

// Starts other programs from an argument vector (never through a shell) and reaps them
// without blocking the frame. Ordered commands run one after another, so a cancel queued
// after a schedule really comes after it.
class ProcessRunner {
public:
    using Command = std::vector<std::string>;
    using ExitHandler = std::function<void(int exitStatus)>;

    ProcessRunner() = default;
    ProcessRunner(const ProcessRunner&) = delete;
    ProcessRunner& operator=(const ProcessRunner&) = delete;
    // Waits for the ordered commands still queued, so none is lost at exit.
    ~ProcessRunner();

    // Starts the program and lets it run on its own; false when it could not be started.
    bool Start(const Command& command);
    // Queues a short command after the ordered ones before it; `onExit` gets its exit
    // status (127 when it could not be started).
    void StartInOrder(Command command, ExitHandler onExit = {});
    // Reaps finished programs and starts the next ordered command.
    void Poll();

    // The program's path through PATH (or the name itself when it holds a slash).
    static std::optional<std::filesystem::path> FindExecutable(std::string_view name);

private:
    struct Ordered {
        Command command;
        ExitHandler onExit;
    };

    // The child's id, or -1 when it could not be started.
    static int Spawn(const Command& command);
    void StartNextOrdered();
    void FinishOrdered(int exitStatus);

    std::vector<int> m_detached;
    std::deque<Ordered> m_ordered;
    int m_orderedChild = -1;
};

}  // namespace engine::platform
