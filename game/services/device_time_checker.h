#pragma once
// Asks the game server for the current time and compares it with the device clock. Every reward
// tied to real time waits for this answer.
#include <cstdint>
#include <functional>
#include <string>

// 0 no answer, 1 device clock accepted, 2 device clock rejected.
enum DeviceTimeCheckerResult : int {
  kDeviceTimeNoAnswer = 0,
  kDeviceTimeAccepted = 1,
  kDeviceTimeRejected = 2,
};

class DeviceTimeChecker {
 public:
  using Callback = std::function<void(DeviceTimeCheckerResult)>;

  // The device clock is accepted while it is less than this far from the server's, either way.
  static constexpr double kToleranceSeconds = 300.0;
  static constexpr long kConnectTimeoutSeconds = 5;
  // A server that accepts the connection and never answers must not leave every button that
  // waits for the check disabled for ever.
  static constexpr long kDefaultTotalTimeoutSeconds = 10;
  static constexpr const char* kPath = "/game/serverTime";
  // The reply is a few dozen bytes; anything past this is not the time server talking.
  static constexpr size_t kMaxReplyBytes = 4096;

  static DeviceTimeChecker* getInstance();

  // Starts a check whose answer goes to `callback`, exactly once, on the main thread: at once
  // when the device is offline, else when the HTTP exchange ends. Each check keeps its own
  // callback, so two checks in flight answer their own callers. A caller that may be gone by
  // then guards its callback (Modal::whileOpen, the battle layer's alive flag).
  void check(Callback callback);

  void setTotalTimeoutSeconds(long seconds) { totalTimeoutSeconds_ = seconds; }
  long getTotalTimeoutSeconds() const { return totalTimeoutSeconds_; }

  // The last result delivered, for the run report; -1 before any.
  int getLastResult() const { return lastResult_; }

  // Reads a reply body (parsed without recursion, so no nesting can exhaust the stack) and compares
  // it with `deviceUnixSeconds`. A body that isn't JSON, or has no "result" holding a decimal text
  // or an integer, is no answer. A text that isn't a number reads as 0, and one beyond 64 bits as
  // the nearest 64-bit value: both are far from any device clock.
  static DeviceTimeCheckerResult evaluateReply(const std::string& body, int64_t deviceUnixSeconds);

  // Parses a signed decimal text; anything else is 0, out-of-range values saturate.
  static int64_t parseMillis(const std::string& text);

 private:
  DeviceTimeChecker() = default;
  void deliver(const Callback& callback, DeviceTimeCheckerResult result);

  long totalTimeoutSeconds_ = kDefaultTotalTimeoutSeconds;
  int lastResult_ = -1;
};
