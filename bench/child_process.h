#pragma once
// The game as a child process, for benchmarks of the whole program: its wall time and its own peak
// resident memory (the kernel's accounting of that one child, not of every child so far).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/testing/harness.h"

extern char** environ;

namespace bench {

struct ChildRun {
  bool ok = false;  // started and exited with 0
  double wallSeconds = 0;
  double cpuSeconds = 0;  // user and system
  double peakRssMb = 0;
};

// The game binary of this build.
inline std::string korvelPath() {
  return std::string(KORVEL_TEST_BINARY_DIR) + "/korvel";
}

// Starts `argv` (argv[0] a path) with `env` added to this process's environment; its output goes
// to /dev/null. Returns the pid, or -1.
inline pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envCopy;
  for (char** e = environ; *e; ++e) envCopy.emplace_back(*e);
  for (const auto& e : env) envCopy.push_back(e);
  std::vector<char*> envp;
  for (auto& e : envCopy) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Runs the game with `args` (after the binary) to its end.
inline ChildRun runKorvel(const std::vector<std::string>& args,
                          const std::vector<std::string>& env = {}) {
  std::vector<std::string> argv{korvelPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = spawn(argv, env);
  if (pid < 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// The seeded offline battle past the tutorial that the game-side benchmarks play, on the same
// calendar day whenever it runs (the clock set to 2026-06-01 08:00:00.5 UTC at the start, as the
// seeded timeline checks have it).
inline std::vector<std::string> seededBattle(const engine::testing::TempDir& dir) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  char offset[32];
  std::snprintf(offset, sizeof offset, "%.3f",
                1780300800.5 - (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9));
  return {"--headless", "--skip-tutorial", "--offline", "--seed", "1", "--clock-offset",
          offset,       "--data-dir",      dir.path()};
}

}  // namespace bench
