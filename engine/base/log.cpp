/*
 * Formats printf-style messages and writes those at or above the current level to standard error
 * or to a replaceable sink. The variadic entry points only collect their arguments; vlog()
 * filters, formats and writes. One mutex guards the sink, the output and the keys logOnce() has
 * seen. It is not recursive, so code holding it must not call vlog().
 */
#include "engine/base/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace engine {

namespace {

std::mutex& logMutex() {
  static std::mutex m;
  return m;
}

LogLevel initialLevel() {
  const char* env = std::getenv("KORVEL_LOG");
  if (!env) return LogLevel::Info;
  if (!std::strcmp(env, "debug")) return LogLevel::Debug;
  if (!std::strcmp(env, "warning")) return LogLevel::Warning;
  if (!std::strcmp(env, "error")) return LogLevel::Error;
  // Also the answer for "info" and for text that matches no name; the match is exact, so "Debug"
  // gives Info.
  return LogLevel::Info;
}

LogLevel g_level = initialLevel();
std::function<void(LogLevel, const std::string&)> g_sink;

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void vlog(LogLevel level, const char* format, va_list args) {
  if (level < g_level) return;
  char buf[2048];
  // Longer text is cut to 2047 characters plus the terminating zero.
  std::vsnprintf(buf, sizeof buf, format, args);
  std::lock_guard<std::mutex> lock(logMutex());
  if (g_sink) {
    // The sink runs with the mutex held, so it must not log or call setLogSink() itself.
    g_sink(level, buf);
  } else {
    std::fprintf(stderr, "[%s] %s\n", levelName(level), buf);
  }
}

}  // namespace

void log(LogLevel level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vlog(level, format, args);
  va_end(args);
}

#define KORVEL_LOG_AT(name, level)     \
  void name(const char* format, ...) { \
    va_list args;                      \
    va_start(args, format);            \
    vlog(level, format, args);         \
    va_end(args);                      \
  }
KORVEL_LOG_AT(logDebug, LogLevel::Debug)
KORVEL_LOG_AT(logInfo, LogLevel::Info)
KORVEL_LOG_AT(logWarning, LogLevel::Warning)
KORVEL_LOG_AT(logError, LogLevel::Error)
#undef KORVEL_LOG_AT

void logOnce(const std::string& key, const char* format, ...) {
  static std::set<std::string> seen;
  {
    // The inner scope frees the mutex before vlog() locks it again.
    std::lock_guard<std::mutex> lock(logMutex());
    if (!seen.insert(key).second) return;
  }
  va_list args;
  va_start(args, format);
  vlog(LogLevel::Warning, format, args);
  va_end(args);
}

void setLogLevel(LogLevel level) {
  g_level = level;
}
LogLevel getLogLevel() {
  return g_level;
}

void setLogSink(std::function<void(LogLevel, const std::string&)> sink) {
  std::lock_guard<std::mutex> lock(logMutex());
  g_sink = std::move(sink);
}

}  // namespace engine
