/*
 * Runs a built program as a child process and returns its exit code with the text captured from
 * its outputs. Both public functions lead to run, which sends standard output either to a pipe or
 * to a named file. The order there matters: redirections are prepared before the spawn, the parent
 * drops its write ends after it, and the pipes are read to their end before the child is waited
 * for.
 */
#include "support/run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace test_support {

std::string program_path(const std::string& program) {
    if (program == "lunigrid") {
        return std::string(LUNIGRID_PROGRAM_DIR) + "/lunigrid";
    }
    return std::string(LUNISOL_PROGRAM_DIR) + "/" + program;
}

namespace {

// The test's own environment without NO_COLOR, which would take the
// escapes out of the outputs compared, and with the variables given.
std::vector<std::string> environment_with(const std::vector<std::string>& variables) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // rfind from position 0 matches only at the start, so NO_COLOR=1 is dropped while
        // NO_COLOR_X=1 stays.
        if (variable.rfind("NO_COLOR=", 0) != 0) environment.push_back(variable);
    }
    environment.insert(environment.end(), variables.begin(), variables.end());
    return environment;
}

ProgramRun run(const std::string& program, const std::vector<std::string>& arguments, const char* stdout_path,
               const std::vector<std::string>& variables) {
    int out_pipe[2];
    int err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdout_path != nullptr) {
        // Without O_CREAT the path must already exist. The program's standard output then goes
        // there and result.out stays empty.
        posix_spawn_file_actions_addopen(&actions, 1, stdout_path, O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    }
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The actions run in the order added, so the pipe ends are closed only after their copies sit
    // on 1 and 2.
    for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }

    const std::string path = program_path(program);
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers reach into the strings of words, which must not change or go away before the
    // spawn. posix_spawn needs a null pointer at the end of this array and of envp.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment = environment_with(variables);
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end, the reads below would never see the end of the pipe and
    // the loop would hang.
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (spawned != 0) {
        close(out_pipe[0]);
        close(err_pipe[0]);
        throw std::runtime_error("cannot start " + path);
    }

    ProgramRun result;
    // Both pipes are watched together: reading one to its end first could leave the child blocked
    // on the other once it is full, with neither side moving.
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    // When standard output goes to a file, no one holds the first pipe's write end, so its first
    // read gives 0 and closes it.
    int open_count = 2;
    while (open_count > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up can come with bytes still in the pipe, so it leads to a read, not straight
            // to closing.
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            char buffer[4096];
            const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(count));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so the finished pipe takes no further part.
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so it is repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit statuses run from 0 to 255, so -1 can only mean that the child did not exit normally,
    // as when a signal killed it.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& variables) {
    return run(program, arguments, nullptr, variables);
}

ProgramRun run_program_to(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& stdout_path, const std::vector<std::string>& variables) {
    return run(program, arguments, stdout_path.c_str(), variables);
}

}  // namespace test_support
