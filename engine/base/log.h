#pragma once
// One small logger for the whole program. Lines go to standard error as "[level] text".
#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs a warning only the first time `key` is seen (a missing frame, a missing sound...).
void logOnce(const std::string& key, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Lines below this level are dropped. Default Info; KORVEL_LOG=debug|info|warning|error overrides.
void setLogLevel(LogLevel level);
LogLevel getLogLevel();

// Tests capture log lines here; pass an empty function to restore standard error.
void setLogSink(std::function<void(LogLevel, const std::string&)> sink);

}  // namespace engine
