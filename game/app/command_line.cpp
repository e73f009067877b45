#include "game/app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <map>

#include "game/services/server_config.h"

namespace {

// No run, and no shift of the clock, is longer than this.
constexpr double kCenturySeconds = 100.0 * 365.25 * 24 * 3600;
// 3,155,760,000 seconds at 60 frames each make 189,345,600,000 frames. The seconds alone already
// overflow a signed 32-bit integer, hence the 64-bit cast before multiplying.
constexpr int64_t kMaxFrames = static_cast<int64_t>(kCenturySeconds) * 60;

// Finite numbers only: "inf", "nan" and "1e309" would make a run that never ends.
bool parseNumber(const std::string& text, double& out) {
  char* end = nullptr;
  // strtod reports overflow through errno but never clears it, so an old ERANGE would otherwise
  // reject a good number.
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  // Empty text needs its own test because strtod stops at once on the terminator, which looks like
  // a full parse. `*end` catches trailing characters, as in "5s". `out` has been written even when
  // the result is false.
  return !text.empty() && end && *end == '\0' && errno != ERANGE && std::isfinite(out);
}

// Base 10 only: "0x10" stops at the x and is refused, as are "1.5" and values beyond 64 bits.
bool parseInteger(const std::string& text, int64_t& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && end && *end == '\0' && errno != ERANGE;
}

// The shifted device clock must stay a 32-bit Unix time, which every saved time is.
bool plausibleClockOffset(double offset) {
  if (std::fabs(offset) > kCenturySeconds) return false;
  // With the clock at 1,700,000,000, an offset of 447,483,647 is the largest accepted, as the sum
  // is then 2,147,483,647; anything below -1,700,000,000 would go before 1970 and is refused.
  const double shifted = static_cast<double>(std::time(nullptr)) + offset;
  return shifted >= 0 && shifted <= static_cast<double>(std::numeric_limits<int32_t>::max());
}

}  // namespace

bool CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
  using Handler = std::function<bool(const std::string&)>;
  const std::map<std::string, bool*> flags = {
      {"--headless", &headless},          {"--autoplay", &autoplay}, {"--offline", &offline},
      {"--skip-tutorial", &skipTutorial}, {"--help", &showHelp},     {"-h", &showHelp},
      {"--version", &showVersion},
  };
  const std::map<std::string, Handler> valued = {
      {"--data-dir",
       [&](const std::string& v) {
         dataDir = v;
         return !v.empty();
       }},
      {"--assets",
       [&](const std::string& v) {
         assetsDir = v;
         return !v.empty();
       }},
      {"--server",
       [&](const std::string& v) {
         server = v;
         return ServerConfig::isValidBaseUrl(v);
       }},
      {"--screenshot",
       [&](const std::string& v) {
         screenshotDir = v;
         return !v.empty();
       }},
      {"--report",
       [&](const std::string& v) {
         reportPath = v;
         return !v.empty();
       }},
      {"--timeline",
       [&](const std::string& v) {
         timelinePath = v;
         return !v.empty();
       }},
      {"--autoplay-rate",
       [&](const std::string& v) {
         return parseNumber(v, autoplayRate) && autoplayRate > 0 && autoplayRate <= 60;
       }},
      {"--tour",
       [&](const std::string& v) {
         tourDir = v;
         return !v.empty();
       }},
      {"--lang",
       [&](const std::string& v) {
         lang = v;
         return !v.empty();
       }},
      {"--frames",
       [&](const std::string& v) {
         return parseInteger(v, frames) && frames >= 1 && frames <= kMaxFrames;
       }},
      {"--seconds",
       [&](const std::string& v) {
         return parseNumber(v, seconds) && seconds > 0 && seconds <= kCenturySeconds;
       }},
      {"--export-save",
       [&](const std::string& v) {
         exportSavePath = v;
         return !v.empty();
       }},
      {"--import-save",
       [&](const std::string& v) {
         importSavePath = v;
         return !v.empty();
       }},
      {"--soak-log",
       [&](const std::string& v) {
         soakLogPath = v;
         return !v.empty();
       }},
      {"--screenshot-every",
       [&](const std::string& v) {
         return parseNumber(v, screenshotEvery) && screenshotEvery > 0 &&
                screenshotEvery <= kCenturySeconds;
       }},
      {"--clock-offset",
       [&](const std::string& v) {
         return parseNumber(v, clockOffset) && plausibleClockOffset(clockOffset);
       }},
      {"--seed",
       [&](const std::string& v) {
         int64_t n = 0;
         if (!parseInteger(v, n) || n < 0 || n > 0xffffffffLL) return false;
         seed = static_cast<uint32_t>(n);
         return true;
       }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool hasInlineValue = false;
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasInlineValue = true;
    }
    if (auto f = flags.find(name); f != flags.end() && !hasInlineValue) {
      *f->second = true;
      continue;
    }
    auto v = valued.find(name);
    if (v == valued.end()) {
      error = "unknown option: " + args[i];
      return false;
    }
    if (!hasInlineValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
      }
      value = args[++i];
    }
    if (!v->second(value)) {
      error = "bad value for " + name + ": " + value;
      return false;
    }
  }
  if (!exportSavePath.empty() && !importSavePath.empty()) {
    error = "--export-save and --import-save can't be used together";
    return false;
  }
  return true;
}

void CommandLine::applyEnvironment() {
  auto fill = [](std::string& field, const char* var) {
    const char* env = std::getenv(var);
    // A value from the command line wins, and a variable set to an empty string counts as unset.
    if (field.empty() && env && *env) field = env;
  };
  fill(dataDir, "KORVEL_DATA_DIR");
  fill(assetsDir, "KORVEL_ASSETS");
  fill(server, "KORVEL_SERVER");
}

const char* CommandLine::usage() {
  return "usage: korvel [options]\n"
         "  --data-dir DIR          writable directory (save, settings, notifications)\n"
         "  --assets DIR            asset directory\n"
         "  --server URL            time server base address\n"
         "  --headless              no window or sound device; virtual clock\n"
         "  --frames N | --seconds S  length of a headless run in game time\n"
         "  --autoplay              a bot taps and plays\n"
         "  --screenshot DIR        save screenshots there (with --screenshot-every S)\n"
         "  --seed N                seed of the random numbers\n"
         "  --clock-offset S        shift the device clock by S seconds\n"
         "  --offline               the host reports no network\n"
         "  --lang CODE             device language for a first start (en, es, ko, ja, zh_TW, "
         "zh_CN)\n"
         "  --skip-tutorial         a fresh save starts with the tutorial finished\n"
         "  --report FILE           write the persisted state as JSON at exit\n"
         "  --timeline FILE         write the run's progress as CSV, a row per game minute\n"
         "  --autoplay-rate R       the bot's taps per second (default 5)\n"
         "  --tour DIR              headless: save a PNG of every screen and an index.html there\n"
         "  --export-save FILE      write a checked copy of the save to FILE, then exit\n"
         "  --import-save FILE      check FILE and make it the save (the old one is kept as a "
         "backup), then exit\n"
         "  --soak-log FILE         one line per game hour: scene nodes and resident memory\n"
         "  --version, --help\n";
}
