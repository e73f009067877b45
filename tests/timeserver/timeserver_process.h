#pragma once
// Runs korvel-timeserver as a child process for tests and reads the port it prints.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace korvel::testing {

class TimeServerProcess {
 public:
  // Starts the server with `args`; port() is 0 when it did not report a port (see output()).
  explicit TimeServerProcess(std::vector<std::string> args = {"--port", "0"}) {
    std::string bin = std::string(KORVEL_TEST_BINARY_DIR) + "/korvel-timeserver";
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    std::vector<std::string> all{bin};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, bin.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    fd_ = out[0];
    if (pid_ > 0) readPort();
  }

  ~TimeServerProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }

  TimeServerProcess(const TimeServerProcess&) = delete;
  TimeServerProcess& operator=(const TimeServerProcess&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Everything the process printed up to the port line (or up to its exit).
  const std::string& output() const { return output_; }

  // Sends `sig` and waits for the exit; returns the exit status, or -1 when it died by a signal
  // or did not stop within the safety deadline.
  int stop(int sig = SIGTERM) {
    if (pid_ <= 0) return -1;
    kill(pid_, sig);
    return waitExit();
  }

  // Waits for the process to end on its own (a failing start).
  int waitExit() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        exited_ = true;
        drain();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(10000);
    }
    return -1;
  }

 private:
  void readPort() {
    // A safety deadline so a broken server can't hang the test; not a timing check.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      size_t nl = output_.find('\n');
      if (nl != std::string::npos) {
        const std::string prefix = "listening on ";
        if (output_.compare(0, prefix.size(), prefix) == 0)
          port_ = std::atoi(output_.c_str() + prefix.size());
        return;
      }
      if (!readSome(100)) return;
    }
  }

  void drain() {
    while (readSome(0)) {
    }
  }

  bool readSome(int timeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    int r = poll(&p, 1, timeoutMs);
    if (r < 0) return false;
    if (r == 0) return timeoutMs > 0;
    char buf[512];
    ssize_t n = read(fd_, buf, sizeof buf);
    if (n <= 0) return false;
    output_.append(buf, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  int port_ = 0;
  bool exited_ = false;
  std::string output_;
};

}  // namespace korvel::testing
