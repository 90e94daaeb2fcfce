// Starting the heist executable as a player's shell would, for the tests that need the whole
// program: its options, its signals, two games on one data folder, its data files.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "emulator_command.h"

namespace heist::test {

inline const std::string kHeist = std::string(HEIST_BINARY_DIR) + "/src/app/heist";

inline std::filesystem::path freshDir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() /
           ("heist_opts_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

// Starts the game with `args` (and the source tree's assets), its output going to `out`. A
// cross build starts it under its emulator, with the emulator's whole command line.
inline pid_t start(std::vector<std::string> args, const std::filesystem::path& out) {
  args.insert(args.begin(), kHeist);
  const std::vector<std::string> emulator = emulatorCommand();
  args.insert(args.begin(), emulator.begin(), emulator.end());
  args.push_back("--set");
  args.push_back(std::string("assets-dir=") + HEIST_SOURCE_DIR + "/assets");
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    FILE* f = std::fopen(out.c_str(), "w");
    if (f) {
      ::dup2(fileno(f), 1);
      ::dup2(fileno(f), 2);
    }
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

// The exit status (128 + the signal for a signalled end), or -1 when the process is still
// running after `seconds` (it is then killed).
inline int waitFor(pid_t pid, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (::waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

inline std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits until `file` holds `text` (a started game has reached a point); false after `seconds`.
inline bool waitForText(const std::filesystem::path& file, const std::string& text,
                        double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (readAll(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace heist::test
