#pragma once
// What a run checks before it starts, so that a long run never ends in an output it can't write
// or plays blind without its assets.
#include <string>

struct CommandLine;

// The asset directory must hold the game's assets. False with `error` set otherwise.
bool checkAssetsDir(const std::string& dir, std::string& error);
// --report must name a file that can be made or a regular file to replace; --screenshot a
// directory that exists or can be made. False with `error` set otherwise.
bool checkRunOutputs(const CommandLine& cl, std::string& error);
// The writable directory (the save, its backups, the settings) must exist or be made, and take a
// new file. False with `error` set otherwise.
bool checkDataDir(const std::string& dir, std::string& error);
// Refuses to replace anything but a regular file (a link, a device, a directory).
bool isReplaceableFile(const std::string& path, std::string& error);
