/*
 * Starts child processes with an adjusted environment and, on top of that, runs a private X server
 * for screen tests. The server is spawned with the write end of a pipe, and the number it prints
 * there becomes the display name put in front of each client command. An empty display name after
 * construction means no server answered, so it has to be checked before clients are run. Both
 * classes end their process in the destructor, so the screen object must outlive the clients that
 * draw on it.
 */
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace screen_test {

// A child process started with the test's environment changed by
// `changes` (an empty value removes the variable).
class ChildProcess {
public:
  // `arguments` must not be empty, as its first element names the program, which is looked up in
  // PATH.
  ChildProcess(const std::vector<std::string> &arguments,
               const std::map<std::string, std::string> &changes,
               posix_spawn_file_actions_t *actions = nullptr) {
    std::map<std::string, std::string> variables;
    for (char **entry = environ; *entry != nullptr; ++entry) {
      std::string text(*entry);
      // Only the first equals sign separates, so "A=b=c" gives the name "A" and the value "b=c".
      size_t equals = text.find('=');
      if (equals != std::string::npos) {
        variables[text.substr(0, equals)] = text.substr(equals + 1);
      }
    }
    for (const auto &[name, value] : changes) {
      if (value.empty()) {
        variables.erase(name);
      } else {
        variables[name] = value;
      }
    }
    std::vector<std::string> environment;
    for (const auto &[name, value] : variables) {
      environment.push_back(name + "=" + value);
    }
    std::vector<char *> argv;
    for (const std::string &argument : arguments) {
      argv.push_back(const_cast<char *>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // These pointers reach into `environment`, which is complete by now; adding to it later could
    // move the strings and leave them dangling.
    std::vector<char *> envp;
    for (std::string &variable : environment) {
      envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    // On failure `started` stays false, so nothing is signalled or waited for and waitForExit()
    // returns -1.
    started = posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(),
                           envp.data()) == 0;
  }
  ~ChildProcess() {
    if (started && !finished) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  // Also collects the exit status once the child has ended. After that the system may reuse the
  // pid, so `finished` keeps every later call away from it.
  bool isRunning() {
    if (!started || finished) {
      return false;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      finish(status);
    }
    return !finished;
  }
  // The exit code, or -1 when it did not end by itself in time (it is
  // killed then) or ended by a signal.
  int waitForExit(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (isRunning() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
    }
    // Asked once more because the loop also ends at the deadline: a child that ended during the
    // last sleep still reports its own code.
    if (isRunning()) {
      kill(pid, SIGKILL);
      int status = 0;
      waitpid(pid, &status, 0);
      finish(status);
      return -1;
    }
    return exitCode;
  }
  // Only sends the request; waitForExit() has to follow to collect the child.
  void terminate() {
    if (isRunning()) {
      kill(pid, SIGTERM);
    }
  }

  bool started = false;

private:
  static constexpr int POLL_MS = 50;

  void finish(int status) {
    finished = true;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid = 0;
  bool finished = false;
  int exitCode = -1;
};

// An X server of the test's own: it picks a free display itself and tells
// its number through a pipe, so runs side by side do not collide.
class VirtualScreen {
public:
  explicit VirtualScreen(const std::string &screen) {
    int fds[2];
    if (pipe(fds) != 0) {
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Closed first: the read end may itself be DISPLAY_FD.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], DISPLAY_FD);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                     O_WRONLY, 0);
    server = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd",
                                 std::to_string(DISPLAY_FD), "-screen", "0",
                                 screen, "-nolisten", "tcp"},
        std::map<std::string, std::string>{}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end open, a server that dies early would never cause an
    // end of file below.
    close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char byte = 0;
    // The time limit applies to each byte. The bytes "99" and a newline give the display ":99".
    while (poll(&wait, 1, START_LIMIT_MS) == 1 && ::read(fds[0], &byte, 1) == 1 &&
           byte != '\n') {
      number += byte;
    }
    close(fds[0]);
    if (!number.empty()) {
      display = ":" + number;
    }
  }
  ~VirtualScreen() {
    if (server) {
      server->terminate();
      // A server that ignores the request is killed after this limit.
      server->waitForExit(std::chrono::milliseconds(STOP_LIMIT_MS));
    }
  }
  VirtualScreen(const VirtualScreen &) = delete;
  VirtualScreen &operator=(const VirtualScreen &) = delete;

  // Runs an X client on this screen; its exit code.
  int run(const std::string &command) const {
    return std::system(("DISPLAY=" + display + " " + command).c_str());
  }
  // The first line a client prints.
  std::string read(const std::string &command) const {
    FILE *pipe = popen(("DISPLAY=" + display + " " + command).c_str(), "r");
    if (pipe == nullptr) {
      return "";
    }
    char line[256] = {};
    // At most 255 characters of the line fit the buffer; no output gives an empty string.
    std::string result =
        std::fgets(line, sizeof line, pipe) != nullptr ? line : "";
    pclose(pipe);
    while (!result.empty() && (result.back() == '\n' || result.back() == ' ')) {
      result.pop_back();
    }
    return result;
  }

  std::string display;

private:
  static constexpr int DISPLAY_FD = 3;
  static constexpr int START_LIMIT_MS = 10000;
  static constexpr int STOP_LIMIT_MS = 5000;

  std::unique_ptr<ChildProcess> server;
};

} // namespace screen_test
