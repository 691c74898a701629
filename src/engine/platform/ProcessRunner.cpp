/*
 * Launches helper programs with posix_spawnp and collects their exit statuses with waitpid.
 * Detached children are remembered just to be reaped, while ordered commands form a queue whose
 * front is the one running, with m_orderedChild as its process id or -1 between commands. Poll
 * must be called regularly, since it both reaps children and moves the queue on; the destructor
 * drains the rest of the queue by blocking.
 */
#include "engine/platform/ProcessRunner.h"

#include <spdlog/spdlog.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace engine::platform {

namespace {

// The shell's status for a command that was not found; a program that itself exits with 127 looks
// the same to an exit handler.
constexpr int kNotStarted = 127;

int ExitStatusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    // Death by a signal is reported as shells do: signal 9 gives 137.
    return 128 + (WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0);
}

}  // namespace

ProcessRunner::~ProcessRunner() {
    // Exit handlers still run in here, so whatever they refer to must outlive the runner. Detached
    // programs are not waited for.
    while (m_orderedChild > 0 || !m_ordered.empty()) {
        if (m_orderedChild <= 0) {
            StartNextOrdered();
            continue;
        }
        int status = 0;
        // A signal cut the wait short and the child has not been reaped, so wait again.
        if (waitpid(m_orderedChild, &status, 0) < 0 && errno == EINTR) {
            continue;
        }
        FinishOrdered(ExitStatusOf(status));
    }
}

int ProcessRunner::Spawn(const Command& command) {
    if (command.empty()) {
        return -1;
    }
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& argument : command) {
        // The pointers lead into the strings of `command`, which must stay alive and unchanged
        // until the spawn call returns.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    // The child reads nothing from us and its chatter does not reach the game's output.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Standard error stays inherited, so a helper's error messages can still be seen.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    // The error number comes back as the return value, not through errno.
    const int rc = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        spdlog::warn("Platform: cannot start '{}': {}", command.front(), std::strerror(rc));
        return -1;
    }
    return child;
}

bool ProcessRunner::Start(const Command& command) {
    const int child = Spawn(command);
    if (child < 0) {
        return false;
    }
    m_detached.push_back(child);
    return true;
}

void ProcessRunner::StartInOrder(Command command, ExitHandler onExit) {
    m_ordered.push_back({std::move(command), std::move(onExit)});
    // An idle queue starts the command right now, so `onExit` can run inside this call when the
    // program cannot be started.
    StartNextOrdered();
}

void ProcessRunner::Poll() {
    std::erase_if(m_detached, [](int child) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child && ExitStatusOf(status) != 0) {
            spdlog::warn("Platform: helper program {} ended with status {}", child,
                         ExitStatusOf(status));
        }
        // Zero means still running and keeps the entry; a reaped child or a failed wait removes
        // it.
        return done != 0;
    });
    if (m_orderedChild > 0) {
        int status = 0;
        const pid_t done = waitpid(m_orderedChild, &status, WNOHANG);
        if (done == 0) {
            return;
        }
        // A failed wait leaves no status to read, so the handler gets 127.
        FinishOrdered(done < 0 ? kNotStarted : ExitStatusOf(status));
        StartNextOrdered();
    }
}

void ProcessRunner::StartNextOrdered() {
    // A command that cannot start is finished with 127 and the next one tried, so it does not hold
    // up the queue.
    while (m_orderedChild <= 0 && !m_ordered.empty()) {
        m_orderedChild = Spawn(m_ordered.front().command);
        if (m_orderedChild > 0) {
            return;
        }
        FinishOrdered(kNotStarted);
    }
}

void ProcessRunner::FinishOrdered(int exitStatus) {
    // The queue must be in its next state before the handler runs: a handler may call
    // StartInOrder, which can start the following command at once.
    m_orderedChild = -1;
    Ordered finished = std::move(m_ordered.front());
    m_ordered.pop_front();
    if (exitStatus != 0) {
        spdlog::warn("Platform: '{}' ended with status {}", finished.command.front(), exitStatus);
    }
    if (finished.onExit) {
        finished.onExit(exitStatus);
    }
}

std::optional<std::filesystem::path> ProcessRunner::FindExecutable(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    if (name.find('/') != std::string_view::npos) {
        return access(std::string(name).c_str(), X_OK) == 0
                   ? std::optional<std::filesystem::path>(name)
                   : std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // For "/usr/bin:/bin" the first round takes "/usr/bin" and leaves "/bin"; the second finds
        // no colon, takes the rest and ends the loop.
        folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
        if (folder.empty()) {
            continue;
        }
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace engine::platform
