#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace support {

// One run of a program: its exit code (-1 when a signal ended it, with the signal in `signal`)
// and what it wrote on each output.
struct ProgramRun {
    // A result of -1 with signal 0 is what comes back when the pipes or the fork failed.
    int exitCode = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

struct ProgramSetup {
    static ProgramSetup WithInput(std::string input) {
        ProgramSetup setup;
        setup.input = std::move(input);
        return setup;
    }
    static ProgramSetup WithEnv(std::vector<std::string> env) {
        ProgramSetup setup;
        setup.env = std::move(env);
        return setup;
    }
    static ProgramSetup WithFileSizeLimit(rlim_t bytes) {
        ProgramSetup setup;
        setup.fileSizeLimit = bytes;
        return setup;
    }

    std::string input;
    // "NAME=value" adds or replaces a variable; "NAME" alone removes it.
    std::vector<std::string> env;
    // A file-size limit for the child, in bytes.
    std::optional<rlim_t> fileSizeLimit;
};

inline std::vector<std::string> ChildEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        env.emplace_back(*e);
    }
    for (const std::string& change : changes) {
        // Without '=', find returns npos and substr takes the whole string as the name. Erasing by
        // "NAME=" keeps longer names: changing "PATH" leaves "PATHS=x" alone. Changes apply in
        // order, so the last one for a name wins.
        const std::string name = change.substr(0, change.find('='));
        std::erase_if(env, [&](const std::string& e) { return e.starts_with(name + "="); });
        if (change.find('=') != std::string::npos) {
            env.push_back(change);
        }
    }
    return env;
}

// A program started with an argument vector (no shell), its standard input and both outputs on
// pipes to this process. The setup's input is written at the start and the input stays open
// until Finish, so a program that reads it to the end waits there for more.
class ChildProgram {
public:
    ChildProgram(const std::string& program, std::vector<std::string> args,
                 const ProgramSetup& setup = {}) {
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> env = ChildEnvironment(setup.env);
        std::vector<char*> envp;
        for (auto& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        Start(argv, envp, setup.fileSizeLimit);
        if (m_pid < 0) {
            ADD_FAILURE() << "cannot start " << program;
            return;
        }
        // The input is small enough to fit the pipe before the program answers.
        if (!setup.input.empty()) {
            EXPECT_EQ(write(m_input, setup.input.data(), setup.input.size()),
                      ssize_t(setup.input.size()));
        }
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;
    // A program still running is killed.
    ~ChildProgram() { Kill(); }

    bool running() const { return m_pid > 0; }

    // Reads until the program has written `lines` lines on standard output, or closed it.
    void ReadLines(int lines) {
        ReadUntil([&] { return std::count(m_run.out.begin(), m_run.out.end(), '\n') >= lines; });
    }

    // Ends the program at once, wherever it is.
    void Kill() {
        if (running()) {
            kill(m_pid, SIGKILL);
            Wait();
        }
    }

    // Closes the program's input, reads both outputs to their end and waits for it to stop.
    ProgramRun Finish() {
        CloseInput();
        ReadUntil([] { return false; });
        if (running()) {
            Wait();
        }
        return m_run;
    }

private:
    void Start(const std::vector<char*>& argv, const std::vector<char*>& envp,
               std::optional<rlim_t> fileSizeLimit) {
        int toChild[2];
        int fromChild[2];
        int errFromChild[2];
        if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0 ||
            pipe2(errFromChild, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            dup2(errFromChild[1], STDERR_FILENO);
            std::signal(SIGXFSZ, SIG_DFL);
            if (fileSizeLimit) {
                rlimit limit{};
                getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = *fileSizeLimit;
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        close(errFromChild[1]);
        m_input = toChild[1];
        m_outputs[0] = {fromChild[0], POLLIN, 0};
        m_outputs[1] = {errFromChild[0], POLLIN, 0};
        if (m_pid < 0) {
            CloseInput();
            CloseOutputs();
        }
    }

    // Gathers what either output has until `enough` holds or both are closed.
    template <class Enough>
    void ReadUntil(Enough enough) {
        std::string* texts[2] = {&m_run.out, &m_run.err};
        while (!enough() && (m_outputs[0].fd >= 0 || m_outputs[1].fd >= 0)) {
            if (poll(m_outputs.data(), m_outputs.size(), -1) < 0) {
                break;
            }
            for (int i = 0; i < 2; ++i) {
                if (m_outputs[i].fd < 0 || m_outputs[i].revents == 0) {
                    continue;
                }
                char buffer[4096];
                const ssize_t n = read(m_outputs[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    texts[i]->append(buffer, size_t(n));
                } else {
                    close(m_outputs[i].fd);
                    m_outputs[i].fd = -1;
                }
            }
        }
    }

    void Wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = 0;
        m_run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        CloseInput();
        CloseOutputs();
    }

    void CloseInput() {
        if (m_input >= 0) {
            close(m_input);
            m_input = -1;
        }
    }

    void CloseOutputs() {
        for (pollfd& output : m_outputs) {
            if (output.fd >= 0) {
                close(output.fd);
                output.fd = -1;
            }
        }
    }

    pid_t m_pid = -1;
    int m_input = -1;
    std::array<pollfd, 2> m_outputs{{{-1, POLLIN, 0}, {-1, POLLIN, 0}}};
    ProgramRun m_run;
};

inline ProgramRun RunProgram(const std::string& program, std::vector<std::string> args,
                             const ProgramSetup& setup = {}) {
    return ChildProgram(program, std::move(args), setup).Finish();
}

// The game's own program, built beside the tests.
inline ProgramRun RunGame(std::vector<std::string> args, const ProgramSetup& setup = {}) {
    return RunProgram(TUMBLEROOST_BINARY, std::move(args), setup);
}

}  // namespace support
