// Keeping the save safe: the whole-file check, the rotating backups, restoring from them, and the
// portable copies the command line exports and imports.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "game/state/data_manager.h"

namespace {

namespace fs = std::filesystem;

// Guards the save by never trusting a copy until SQLite has read it back, and by replacing files
// only through a finished temporary. makeBackup copies the database to a staged name, checks it,
// then renames it into a numbered series that listBackups returns newest first.
// restoreNewestBackup walks that list and copies the first file that passes over the live path.
// Export and import use the same check and the same atomic write, and hold the save write mutex
// while they copy. Import also keeps the save it replaces, so the check of the new file must come
// before anything on disk is touched.
constexpr std::string_view kBackupPrefix = "data-";
constexpr std::string_view kBackupSuffix = ".sqlite";

// The generation number of a backup file name ("data-000042.sqlite" is 42), or -1.
long backupNumber(const std::string& name) {
  // A staged name such as data-000042.sqlite.part fails the suffix test, so unfinished copies
  // never show up in listBackups.
  if (!name.starts_with(kBackupPrefix) || !name.ends_with(kBackupSuffix)) return -1;
  std::string_view digits(name);
  digits.remove_prefix(kBackupPrefix.size());
  digits.remove_suffix(kBackupSuffix.size());
  // Twelve digits at most keep the sum below far within a 64-bit long, so it cannot overflow.
  if (digits.empty() || digits.size() > 12) return -1;
  long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Something that is there and is not a plain file (a link, a device, a directory) is never
// replaced: writing through it would clobber whatever it points at.
bool isReplaceable(const std::string& path, std::string& error) {
  // lstat looks at the link itself; stat would follow it and report the regular file behind it.
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return true;  // nothing there
  if (S_ISREG(st.st_mode)) return true;
  error = path + " exists and is not a regular file";
  return false;
}

// One write may take only part of the buffer, so it repeats from `done` until all bytes are out. A
// signal interruption is retried; on any other failure errno is left for the caller's message.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Reads a regular file whole and returns true only when the end was reached. After a failed read
// `out` may hold the part that did arrive, so use it only on true.
bool readAll(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // The type is checked on the open descriptor, so the check and the reads concern the same file
  // even if the path is changed meanwhile.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  out.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      // Zero bytes means end of file; a negative count is a read error.
      return n == 0;
    }
    out.append(buf, static_cast<size_t>(n));
  }
}

// `bytes` reach `path` whole or not at all: a temporary beside it, flushed, then renamed over.
bool writeFileAtomic(const std::string& path, const std::string& bytes, std::string& error) {
  if (!isReplaceable(path, error)) return false;
  // The temporary sits in the target's own directory because rename cannot cross file systems. The
  // process id keeps two running processes from sharing one temporary.
  std::string tmp = path + ".tmp-" + std::to_string(::getpid());
  // O_EXCL makes the open fail if the temporary name already exists, even as a link, and 0600 lets
  // only the owner read the save.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot write " + tmp + ": " + std::strerror(errno);
    return false;
  }
  // The flush must come before the rename: otherwise a power loss could leave the final name
  // pointing at contents that never reached the disk.
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  // The message is built before close, which may change errno.
  if (!ok) error = "cannot write " + tmp + ": " + std::strerror(errno);
  ::close(fd);
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    ok = false;
  }
  // Reached only when this call created the temporary itself, so a file that made the open fail is
  // left alone.
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

// The source is held in memory whole, so a failed read is known before the destination is touched.
bool copyFileAtomic(const std::string& from, const std::string& to, std::string& error) {
  std::string bytes;
  if (!readAll(from, bytes)) {
    error = "cannot read " + from;
    return false;
  }
  return writeFileAtomic(to, bytes, error);
}

// Every page is read (a flipped byte anywhere fails its page check), then the table the game
// needs is looked at when `needTable`.
DataManager::SaveCheck checkOpen(sqlite3* db, bool needTable, std::string* why,
                                 bool* heldNothing = nullptr) {
  using Check = DataManager::SaveCheck;
  auto fail = [&](int rc, const std::string& what) {
    if (why) *why = what;
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ROW
               ? Check::Damaged
               : Check::Unavailable;
  };
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1);", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(st);
    return fail(rc, sqlite3_errmsg(db));
  }
  rc = sqlite3_step(st);
  std::string first;
  if (rc == SQLITE_ROW && sqlite3_column_text(st, 0))
    first = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  std::string message = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return fail(rc, message);
  if (first != "ok") return fail(SQLITE_ROW, first);
  if (!needTable) return Check::Good;
  rc = sqlite3_prepare_v2(db, "SELECT key, value FROM params LIMIT 1;", -1, &st, nullptr);
  message = sqlite3_errmsg(db);
  // A file that reads but holds no save is not a save: an empty file opens as an empty database.
  if (rc != SQLITE_OK) {
    sqlite3_finalize(st);
    // Held by another connection: not the file's fault.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return fail(rc, message);
    if (heldNothing) *heldNothing = true;
    return fail(SQLITE_NOTADB, "no params table: " + message);
  }
  rc = sqlite3_step(st);
  message = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  if (rc == SQLITE_DONE) {
    if (heldNothing) *heldNothing = true;
    return fail(SQLITE_NOTADB, "the params table is empty");
  }
  if (rc != SQLITE_ROW) return fail(rc, message);
  return Check::Good;
}

}  // namespace

// A missing file or one that will not open is Unavailable, while something other than a regular
// file is Damaged. `why` may be null; it is filled only when the result is not Good.
DataManager::SaveCheck DataManager::checkSaveFile(const std::string& path, std::string* why) {
  std::string error;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (why) *why = "no such file";
    return SaveCheck::Unavailable;
  }
  if (!S_ISREG(st.st_mode)) {
    if (why) *why = "not a regular file";
    return SaveCheck::Damaged;
  }
  sqlite3* db = nullptr;
  if (!openDatabase(path, &db, false)) {
    if (why) *why = "cannot be opened";
    return SaveCheck::Unavailable;
  }
  SaveCheck check = checkOpen(db, true, why);
  sqlite3_close(db);
  return check;
}

DataManager::SaveCheck DataManager::checkOpenDatabase(sqlite3* db, bool needTable, std::string* why,
                                                      bool* heldNothing) {
  return checkOpen(db, needTable, why, heldNothing);
}

bool DataManager::isBackupDirBlocked() {
  const std::string dir =
      engine::Director::getInstance()->getFileUtils()->getWritablePath() + kBackupDirName;
  struct stat st {};
  return lstat(dir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string DataManager::getBackupDir() {
  const std::string writable = engine::Director::getInstance()->getFileUtils()->getWritablePath();
  if (!isBackupDirBlocked()) return writable + kBackupDirName + "/";
  // Whatever is in the way is not ours to remove; backups go on beside it.
  engine::logOnce("backup dir blocked", "%s%s is not a directory: backups are kept in %s%s/",
                  writable.c_str(), kBackupDirName, writable.c_str(), kFallbackBackupDirName);
  return writable + kFallbackBackupDirName + "/";
}

namespace {

// The writer of a temporary named "...tmp-<pid>", or 0 when the name carries none.
pid_t temporaryOwner(const std::string& name) {
  size_t at = name.rfind(".tmp-");
  if (at == std::string::npos) return 0;
  std::string_view digits(name);
  digits.remove_prefix(at + 5);
  if (digits.empty() || digits.size() > 9) return 0;
  pid_t pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

bool processRunning(pid_t pid) {
  return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// A temporary still being written belongs to a running process (possibly this one, from a
// detached save). A dead writer's is stale at once; a live pid may be a reused number, so age
// settles it: no copy of a save takes anywhere near an hour.
void removeStaleIn(const std::string& dir, bool (*isTemporary)(const std::string&)) {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code fileEc;
    if (!isTemporary(name) || !it->is_regular_file(fileEc)) continue;
    auto written = fs::last_write_time(it->path(), fileEc);
    if (fileEc) continue;
    const bool old = now - written > std::chrono::seconds(DataManager::kStaleTemporarySeconds);
    pid_t owner = temporaryOwner(name);
    if (!old && (owner == 0 || processRunning(owner))) continue;
    if (fs::remove(it->path(), fileEc))
      engine::logInfo("removed the leftover temporary %s", it->path().string().c_str());
  }
}

}  // namespace

void DataManager::removeStaleTemporaries(const std::string& writableDir) {
  // "data-000042.sqlite.part" (a copy not yet checked) and its "...part.tmp-<pid>".
  auto backupTemporary = [](const std::string& name) {
    return name.starts_with(kBackupPrefix) &&
           (name.ends_with(".part") || name.find(".part.tmp-") != std::string::npos);
  };
  for (const char* dir : {kBackupDirName, kFallbackBackupDirName})
    removeStaleIn(writableDir + dir + "/", backupTemporary);
  // A restore or an import writes "data.sqlite.tmp-<pid>" beside the save.
  removeStaleIn(writableDir, [](const std::string& name) {
    return name.starts_with("data.sqlite.tmp-") && temporaryOwner(name) != 0;
  });
}

// Returns full paths, newest first, and an empty list when the directory is missing. Callers rely
// on the order: the front gives the next number and the tail is what gets pruned.
std::vector<std::string> DataManager::listBackups(const std::string& backupDir) {
  std::vector<std::pair<long, std::string>> found;
  std::error_code ec;
  // The error_code forms keep a directory that cannot be read from throwing; an error just ends
  // the walk.
  for (fs::directory_iterator it(backupDir, ec), end; !ec && it != end; it.increment(ec)) {
    long n = backupNumber(it->path().filename().string());
    if (n >= 0 && it->is_regular_file(ec)) found.emplace_back(n, it->path().string());
  }
  // Pairs compare by number first, so generation 1000000 sorts above 999999 although its name is
  // longer.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
  std::vector<std::string> out;
  for (auto& [n, path] : found) out.push_back(std::move(path));
  return out;
}

bool DataManager::makeBackup(const std::string& dbPath, const std::string& backupDir) {
  std::error_code ec;
  fs::create_directories(backupDir, ec);
  std::vector<std::string> existing = listBackups(backupDir);
  // With data-000042.sqlite at the front the next number is 43. Counting on from the highest, not
  // from how many files there are, keeps numbers growing after old ones are pruned.
  long next =
      existing.empty() ? 1 : backupNumber(fs::path(existing.front()).filename().string()) + 1;
  char name[48];
  std::snprintf(name, sizeof name, "data-%06ld.sqlite", next);
  std::string target = (fs::path(backupDir) / name).string();
  // The .part name keeps the copy out of the series until it has passed its check.
  std::string staged = target + ".part";
  std::string error;
  if (!copyFileAtomic(dbPath, staged, error)) {
    engine::logWarning("backup skipped: %s", error.c_str());
    return false;
  }
  // Only a copy that reads back whole is a good backup.
  std::string why;
  if (checkSaveFile(staged, &why) != SaveCheck::Good ||
      ::rename(staged.c_str(), target.c_str()) != 0) {
    engine::logWarning("backup skipped: the copy does not check (%s)", why.c_str());
    ::unlink(staged.c_str());
    return false;
  }
  // The new backup goes to the front so that it counts towards kBackupNum; whatever lies beyond
  // that is oldest. Pruning comes last, so a failed backup never costs an old one.
  existing.insert(existing.begin(), target);
  for (size_t i = kBackupNum; i < existing.size(); ++i) fs::remove(existing[i], ec);
  return true;
}

// Backups that fail the check are skipped in favour of older ones, but a failed copy ends the
// search. False therefore means either no usable backup or a copy that did not succeed.
bool DataManager::restoreNewestBackup() {
  const std::string path = getDbPath();
  for (const std::string& backup : listBackups(getBackupDir())) {
    std::string why;
    if (checkSaveFile(backup, &why) != SaveCheck::Good) {
      engine::logWarning("backup %s is not usable (%s)", backup.c_str(), why.c_str());
      continue;
    }
    std::string error;
    if (!copyFileAtomic(backup, path, error)) {
      engine::logError("cannot restore %s: %s", backup.c_str(), error.c_str());
      return false;
    }
    engine::logWarning("save restored from the backup %s", backup.c_str());
    // Set only once the restored file is in place.
    _restoredFromBackupFlg = true;
    return true;
  }
  return false;
}

bool DataManager::exportSave(const std::string& dbPath, const std::string& file,
                             std::string& error) {
  std::string why;
  switch (checkSaveFile(dbPath, &why)) {
    case SaveCheck::Good:
      break;
    case SaveCheck::Damaged:
      error = "the save is damaged (" + why + "); start the game once to restore it";
      return false;
    case SaveCheck::Unavailable:
      error = "there is no readable save at " + dbPath + " (" + why + ")";
      return false;
  }
  // Keeps code that takes the same mutex from changing the database halfway through the copy.
  std::lock_guard<std::mutex> lock(saveWriteMutex());
  return copyFileAtomic(dbPath, file, error);
}

bool DataManager::importSave(const std::string& dbPath, const std::string& backupDir,
                             const std::string& file, std::string& error) {
  std::string why;
  if (checkPlayedSave(file, &why) != SaveCheck::Good) {
    error = file + " is not a save this game can read (" + why + ")";
    return false;
  }
  std::lock_guard<std::mutex> lock(saveWriteMutex());
  std::string bytes;
  if (!readAll(file, bytes)) {
    error = "cannot read " + file;
    return false;
  }
  struct stat st {};
  if (lstat(dbPath.c_str(), &st) == 0) {
    if (!isReplaceable(dbPath, error)) return false;
    // The save being replaced is kept, even when it is damaged.
    if (checkSaveFile(dbPath) == SaveCheck::Good) {
      if (!makeBackup(dbPath, backupDir)) {
        error = "cannot back up the current save first";
        return false;
      }
    } else {
      std::string aside = dbPath + ".replaced-" + std::to_string(now());
      if (::rename(dbPath.c_str(), aside.c_str()) != 0) {
        error = "cannot move the current save aside: " + std::string(std::strerror(errno));
        return false;
      }
    }
  }
  std::error_code ec;
  fs::create_directories(fs::path(dbPath).parent_path(), ec);
  return writeFileAtomic(dbPath, bytes, error);
}
