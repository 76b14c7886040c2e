// The real game program as a child process that plays a QA script sent line by line, for the tests that
// run the game as a tester would.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

extern char** environ;

// One run of `pinband --headless --script -` on a data folder: commands go to its standard input, and
// each `state` line comes back from its standard output. The log goes to a file.
class GameProcess {
  public:
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    GameProcess(const std::string& dataFolder, const std::string& logFile) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);

        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("PINBAND_DATA_DIR=", 0) != 0) env.emplace_back(*e);
        env.push_back("PINBAND_DATA_DIR=" + dataFolder);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = PINBAND_EXECUTABLE;
        std::vector<std::string> args = {program, "--headless", "--script", "-"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        if (spawned != 0) throw std::runtime_error("cannot start " + program);
        input_ = fdopen(in[1], "w");
        output_ = fdopen(out[0], "r");
    }
    ~GameProcess() { Finish(); }

    // Sends one script line.
    void Send(const std::string& line) {
        std::fputs((line + "\n").c_str(), input_);
        std::fflush(input_);
    }
    // Sends `state` and reads its line; an error line or the end of the output fails the test.
    Json State() {
        Send("state");
        char* line = nullptr;
        size_t capacity = 0;
        const ssize_t read = getline(&line, &capacity, output_);
        std::string text = read > 0 ? std::string(line, static_cast<size_t>(read)) : std::string();
        std::free(line);
        if (text.empty()) throw std::runtime_error("the game printed nothing (it stopped)");
        Json state = Json::parse(text);
        if (state.contains("error")) throw std::runtime_error("script error: " + state.dump());
        return state;
    }
    // Ends the script and returns the program's exit code.
    int Finish() {
        if (pid_ <= 0) return code_;
        std::fclose(input_);
        std::fclose(output_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return code_;
    }
    // Ends the program with SIGKILL where it is, as a crash or a power cut would.
    void Kill() {
        if (pid_ > 0) kill(pid_, SIGKILL);
        Finish();
    }
    // The running program's process id.
    pid_t Pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int code_ = -1;
    FILE* input_ = nullptr;
    FILE* output_ = nullptr;
};
