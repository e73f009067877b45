#pragma once
// Keying a connection to the encrypted save file.
#include <sqlite3.h>

#include <string>

// Keys `db`, just opened on `path`, with `passphrase` (not empty). Stretching a passphrase into
// the page key takes tens of milliseconds and every save, backup and check opens the file anew,
// so a page key derived here that has been seen to open a file is remembered for that file's salt
// (its first 16 bytes, shared by its backups) and handed over raw from then on. The file is the
// same either way: the passphrase alone still opens it. Returns sqlite3_key's result.
int keySaveConnection(sqlite3* db, const std::string& path, const std::string& passphrase);

// Whether a page key is remembered for the file at `path` and `passphrase` (tests).
bool hasRememberedSavePageKey(const std::string& path, const std::string& passphrase);

// Forgets every remembered page key and failed proof (tests).
void forgetSavePageKeys();
