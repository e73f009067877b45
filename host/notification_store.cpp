/*
 * Keeps the reminder schedule in a property list and hands due reminders to the notify-send
 * program. The file is an array of maps with the keys id, text and due, and the loader and the
 * writer have to agree on these names. Notifiers are started without waiting and their pids go
 * into a list guarded by a mutex; reapDesktopNotifiers has to run now and then, or finished
 * children remain as zombies.
 */
#include "host/notification_store.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/plist.h"

// POSIX leaves this declaration to the program; it is passed on so that notify-send inherits the
// environment.
extern char** environ;

namespace host {

namespace fs = std::filesystem;

std::vector<LocalNotification> loadNotifications(const std::string& path) {
  std::vector<LocalNotification> out;
  std::error_code ec;
  // The error_code form does not throw on a failed lookup; such a path counts as missing.
  if (!fs::exists(path, ec)) return out;
  std::string text;
  bool read = false;
  if (fs::is_regular_file(path, ec)) {
    std::ifstream in(path, std::ios::binary);
    try {
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      // The iterators work on the buffer and do not set the stream's flags, so this catches a file
      // that could not be opened.
      read = in.good() || in.eof();
    } catch (const std::exception&) {
      read = false;
    }
  }
  engine::Value root;
  std::string error = read ? "" : "cannot read the file";
  // The order matters: only text that was read is parsed, and the type is checked only after
  // parsing succeeded. The bad file stays on disk until the next save replaces it.
  if (!read || !engine::plist::parse(text, root, error) ||
      root.getType() != engine::Value::Type::Vector) {
    engine::logWarning("unreadable notification schedule %s (%s); starting empty", path.c_str(),
                       error.empty() ? "not an array" : error.c_str());
    return out;
  }
  for (const engine::Value& v : root.asValueVector()) {
    const engine::ValueMap& m = v.asValueMap();
    auto id = m.find("id");
    auto due = m.find("due");
    if (id == m.end() || due == m.end()) continue;  // not one of ours
    LocalNotification n;
    n.id = id->second.asInt();
    n.dueTime = due->second.asInt64();
    // Text is optional: a reminder without it is kept with an empty one.
    auto t = m.find("text");
    if (t != m.end()) n.text = t->second.asString();
    out.push_back(std::move(n));
  }
  return out;
}

bool saveNotifications(const std::string& path, const std::vector<LocalNotification>& list) {
  engine::ValueVector vec;
  for (const auto& n : list) {
    vec.push_back(engine::Value(engine::ValueMap{{"id", engine::Value(n.id)},
                                                 {"text", engine::Value(n.text)},
                                                 {"due", engine::Value(n.dueTime)}}));
  }
  // The full list is written each time, so an empty list also clears the stored reminders.
  return engine::FileUtils::writeFileAtomically(path, engine::plist::write(engine::Value(vec)));
}

namespace {

std::mutex g_childrenMutex;
std::vector<pid_t> g_children;

bool notifierInstalled() {
  // The search runs once per process; a later install or a changed PATH is not noticed until
  // restart.
  static const bool found = [] {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    size_t start = 0;
    // The last entry has no colon behind it, so end becomes the size and start moves one past it:
    // /a:/b is cut at 0 and 3, then start is 6 with size 5 and the loop ends.
    while (start <= dirs.size()) {
      size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      std::string dir = dirs.substr(start, end - start);
      if (!dir.empty() && ::access((dir + "/notify-send").c_str(), X_OK) == 0) return true;
      start = end + 1;
    }
    return false;
  }();
  return found;
}

}  // namespace

bool showDesktopNotification(const std::string& title, const std::string& text) {
  if (!notifierInstalled()) return false;
  // This takes the mutex itself, so it has to run before the lock below; std::mutex cannot be
  // locked twice by one thread.
  reapDesktopNotifiers();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The text goes as one argument after "--": never parsed as options, never through a shell.
  std::vector<std::string> args = {"notify-send", "--expire-time=10000", "--", title, text};
  std::vector<char*> argv;
  // These pointers refer to the strings in args, which must not change until the spawn has
  // returned.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "notify-send", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The error number is the return value, not errno; no child exists then, so no pid is recorded.
  if (rc != 0) return false;
  std::lock_guard<std::mutex> lock(g_childrenMutex);
  g_children.push_back(pid);
  return true;
}

void reapDesktopNotifiers() {
  std::lock_guard<std::mutex> lock(g_childrenMutex);
  for (auto it = g_children.begin(); it != g_children.end();) {
    int status = 0;
    // WNOHANG returns 0 at once for a child that still runs, so the frame does not wait. Asking
    // for each recorded pid leaves the process's other children to whoever started them.
    pid_t r = ::waitpid(*it, &status, WNOHANG);
    if (r == 0) {
      ++it;
    } else {
      it = g_children.erase(it);  // finished, or not ours any more
    }
  }
}

}  // namespace host
