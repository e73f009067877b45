#pragma once
// The korvel command line. Every option is optional; the environment variables KORVEL_DATA_DIR,
// KORVEL_ASSETS and KORVEL_SERVER stand for --data-dir, --assets and --server.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  std::string dataDir;    // writable directory ("" = the per-user data directory)
  std::string assetsDir;  // where the assets are ("" = the build's asset directory)
  std::string server;     // time server base address ("" = the build setting)
  bool headless = false;
  int64_t frames = -1;    // headless run length in frames (-1 = not set)
  double seconds = -1.0;  // headless run length in game seconds (-1 = not set)
  bool autoplay = false;
  std::string screenshotDir;
  double screenshotEvery = 0.0;  // seconds of game time between screenshots (0 = at the end only)
  std::optional<uint32_t> seed;
  double clockOffset = 0.0;
  bool offline = false;
  std::string lang;  // first-start device language ("ja", "zh_TW", "es" ...)
  bool skipTutorial = false;
  std::string reportPath;
  std::string timelinePath;    // CSV of the run's progress ("" = none)
  double autoplayRate = 5.0;   // the bot's taps per second
  std::string tourDir;         // save a picture of every screen there, then exit
  std::string exportSavePath;  // --export-save: copy the save out and exit
  std::string importSavePath;  // --import-save: install a save and exit
  std::string soakLogPath;     // --soak-log: nodes and memory once per game hour
  bool showHelp = false;
  bool showVersion = false;

  // Parses argv; on a bad option returns false and sets `error`.
  bool parse(const std::vector<std::string>& args, std::string& error);
  // Fills what the command line left empty from the environment.
  void applyEnvironment();

  static const char* usage();
};
