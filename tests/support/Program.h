/*
 * Runs another program directly, without a shell, and collects its exit status and both output
 * streams as text for a test to check. The child's argument and environment arrays are built
 * first, then three pipes are made and the process forks: the child wires the pipes to its
 * standard streams and executes, while the parent feeds the input, drains both outputs and then
 * reaps the child. Setup trouble on the parent's side is reported as a test failure and yields a
 * default result.
 */
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace support {

// One run of a program started with an argument vector (no shell): its exit code (-1 when a
// signal ended it, with the signal in `signal`) and what it wrote on each output.
struct ProgramRun {
    // A result of -1 with signal 0 is what comes back when the pipes or the fork failed.
    int exitCode = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

// Left at its defaults, this gives the child an empty standard input, the parent's environment and
// the inherited file-size limit.
struct ProgramSetup {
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

inline ProgramRun RunProgram(const std::string& program, std::vector<std::string> args,
                             const ProgramSetup& setup = {}) {
    // The program's path becomes argv[0]. The pointer arrays below point into these strings, so
    // neither vector may change until execve has run.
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

    int toChild[2];
    int fromChild[2];
    int errFromChild[2];
    // Close-on-exec drops the original pipe ends in the child, while the dup2 copies stay open.
    // Otherwise the child would hold the write end of its own input and never see it end.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0 ||
        pipe2(errFromChild, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes";
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        dup2(errFromChild[1], STDERR_FILENO);
        // An ignored signal stays ignored across exec, so the default is restored to let an
        // exceeded limit end the child by signal.
        std::signal(SIGXFSZ, SIG_DFL);
        if (setup.fileSizeLimit) {
            // Reading the current values first keeps the hard limit; just the soft one changes.
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = *setup.fileSizeLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execve(argv[0], argv.data(), envp.data());
        // Reached when execve fails, so a program that cannot be started shows up as exit code
        // 127. _exit skips the exit handlers and buffered output inherited from the test process.
        _exit(127);
    }
    // The parent must give up the child's ends, or its own open write ends would keep the reads
    // below from ever reaching end of file.
    close(toChild[0]);
    close(fromChild[1]);
    close(errFromChild[1]);
    ProgramRun run;
    if (pid < 0) {
        ADD_FAILURE() << "cannot start " << program;
        close(toChild[1]);
        close(fromChild[0]);
        close(errFromChild[0]);
        return run;
    }
    // The input is small enough to fit the pipe before the program answers.
    if (!setup.input.empty()) {
        EXPECT_EQ(write(toChild[1], setup.input.data(), setup.input.size()),
                  ssize_t(setup.input.size()));
    }
    close(toChild[1]);
    pollfd outputs[2] = {{fromChild[0], POLLIN, 0}, {errFromChild[0], POLLIN, 0}};
    std::string* texts[2] = {&run.out, &run.err};
    // Both outputs are polled together because a child blocked on one full pipe would hang if the
    // other were read to its end first. A finished stream gets fd -1, which poll ignores.
    for (int open = 2; open > 0;) {
        if (poll(outputs, 2, -1) < 0) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (outputs[i].fd < 0 || outputs[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = read(outputs[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, size_t(n));
            } else {
                close(outputs[i].fd);
                outputs[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    // Waiting comes after draining, since a child with more output than a pipe holds cannot exit
    // until it is read.
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return run;
}

}  // namespace support
