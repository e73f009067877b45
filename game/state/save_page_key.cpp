#include "game/state/save_page_key.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>

namespace {

constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kPageKeySize = 32;

struct Remembered {
  std::string passphrase;
  std::string rawKey;  // "x'<hex>'", as sqlite3_key takes a raw key
};

std::mutex gMutex;
std::map<std::string, Remembered> gBySalt;  // under gMutex
// A few files per run at most (the save, a fresh one after damage); the bound only guards
// against a caller that makes new files without end.
constexpr std::size_t kMaxRemembered = 16;
// A derived key that fails to open its file costs a second stretching; after a few such files
// (a library that stretches some other way) the passphrase alone is used.
int gFailedProofs = 0;  // under gMutex
constexpr int kMaxFailedProofs = 3;

void wipe(std::string& s) {
  if (!s.empty()) OPENSSL_cleanse(s.data(), s.size());
  s.clear();
}

std::optional<std::string> readSalt(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string salt(kSaltSize, '\0');
  std::size_t got = std::fread(salt.data(), 1, salt.size(), f);
  std::fclose(f);
  if (got != kSaltSize) return std::nullopt;
  return salt;
}

// The library's own stretching count for new connections; 0 when it can't be read.
int defaultKdfIterations() {
  sqlite3* db = nullptr;
  int iterations = 0;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA cipher_default_kdf_iter;", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      iterations = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return iterations;
}

std::string deriveRawKey(const std::string& passphrase, const std::string& salt, int iterations) {
  unsigned char key[kPageKeySize];
  if (PKCS5_PBKDF2_HMAC_SHA1(passphrase.data(), static_cast<int>(passphrase.size()),
                             reinterpret_cast<const unsigned char*>(salt.data()),
                             static_cast<int>(salt.size()), iterations, sizeof key, key) != 1)
    return {};
  static const char kHex[] = "0123456789ABCDEF";
  std::string raw = "x'";
  for (unsigned char b : key) {
    raw += kHex[b >> 4];
    raw += kHex[b & 15];
  }
  raw += '\'';
  OPENSSL_cleanse(key, sizeof key);
  return raw;
}

// True when `rawKey` reads the schema of the file at `path`: every page carries a check, so a
// wrong key (or a file made some other way) fails here.
bool rawKeyOpens(const std::string& path, const std::string& rawKey) {
  sqlite3* db = nullptr;
  bool ok = false;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_key(db, rawKey.data(), static_cast<int>(rawKey.size())) == SQLITE_OK)
    ok = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) ==
         SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

int keyWith(sqlite3* db, const std::string& key) {
  return sqlite3_key(db, key.data(), static_cast<int>(key.size()));
}

}  // namespace

int keySaveConnection(sqlite3* db, const std::string& path, const std::string& passphrase) {
  std::optional<std::string> salt = readSalt(path);
  // A file about to be made gets its salt from the library.
  if (!salt) return keyWith(db, passphrase);

  std::lock_guard<std::mutex> lock(gMutex);
  if (auto it = gBySalt.find(*salt); it != gBySalt.end() && it->second.passphrase == passphrase)
    return keyWith(db, it->second.rawKey);

  static const int iterations = defaultKdfIterations();
  if (iterations <= 0 || gFailedProofs >= kMaxFailedProofs) return keyWith(db, passphrase);
  std::string raw = deriveRawKey(passphrase, *salt, iterations);
  if (raw.empty() || !rawKeyOpens(path, raw)) {
    // Damaged, another key, busy, or stretched some other way: the library sorts it out.
    ++gFailedProofs;
    wipe(raw);
    return keyWith(db, passphrase);
  }
  if (gBySalt.size() >= kMaxRemembered) {
    for (auto& [s, r] : gBySalt) wipe(r.rawKey);
    gBySalt.clear();
  }
  Remembered& slot = gBySalt[*salt];
  wipe(slot.rawKey);
  slot = Remembered{passphrase, raw};
  int rc = keyWith(db, raw);
  wipe(raw);
  return rc;
}

bool hasRememberedSavePageKey(const std::string& path, const std::string& passphrase) {
  std::optional<std::string> salt = readSalt(path);
  if (!salt) return false;
  std::lock_guard<std::mutex> lock(gMutex);
  auto it = gBySalt.find(*salt);
  return it != gBySalt.end() && it->second.passphrase == passphrase;
}

void forgetSavePageKeys() {
  std::lock_guard<std::mutex> lock(gMutex);
  gFailedProofs = 0;
  for (auto& [salt, r] : gBySalt) wipe(r.rawKey);
  gBySalt.clear();
}
