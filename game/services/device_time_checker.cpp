/*
 * Fetches the server's time over HTTP and turns the reply into one of three results. check()
 * either answers at once or sends a request whose callback runs evaluateReply(), and both routes
 * end in deliver(), which records the result and informs the caller. The parsing and comparing
 * functions are static and touch no shared state, so they can be run on their own.
 */
#include "game/services/device_time_checker.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/http_client.h"
#include "game/services/native_code_launcher.h"
#include "game/services/server_config.h"

DeviceTimeChecker* DeviceTimeChecker::getInstance() {
  // Because the instance is never deleted, the request callback in check() can hold `this` however
  // late the reply comes.
  static DeviceTimeChecker* instance = new DeviceTimeChecker();  // lives for the whole process
  return instance;
}

void DeviceTimeChecker::check(Callback callback) {
  if (!NativeCodeLauncher::isNetworkConnected()) {
    deliver(callback, kDeviceTimeNoAnswer);
    return;
  }
  engine::HttpRequest request;
  request.url = ServerConfig::urlFor(kPath);
  request.tag = "serverTime";
  request.connectTimeoutSeconds = kConnectTimeoutSeconds;
  request.timeoutSeconds = totalTimeoutSeconds_;
  request.maxBodyBytes = kMaxReplyBytes;
  // The caller's callback moves into the closure, so a second check cannot overwrite it.
  request.callback = [this, callback = std::move(callback)](const engine::HttpResponse& response) {
    if (!response.succeeded) {
      engine::logInfo("server time: no answer (status %ld%s%s)", response.responseCode,
                      response.error.empty() ? "" : ", ", response.error.c_str());
      deliver(callback, kDeviceTimeNoAnswer);
      return;
    }
    std::printf("Http response,dump data:\n");
    std::fflush(stdout);
    std::string body(response.data.begin(), response.data.end());
    // A headless run's virtual clock runs far faster than real time; the server only sees real
    // time, so compare with the device clock as it would read at real speed (offset included).
    deliver(callback,
            evaluateReply(body, engine::Director::getInstance()->getClock()->checkableNow()));
  };
  engine::Director::getInstance()->getHttpClient()->send(std::move(request));
}

void DeviceTimeChecker::deliver(const Callback& callback, DeviceTimeCheckerResult result) {
  // Stored before the callback runs, so a callback that reads getLastResult() sees its own answer.
  lastResult_ = result;
  if (callback) callback(result);
}

int64_t DeviceTimeChecker::parseMillis(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Covers an empty text and a lone sign.
  if (i == text.size()) return 0;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  int64_t value = 0;  // accumulated negative when `negative`, so INT64_MIN fits
  bool saturated = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return 0;
    // Without this a text such as twenty nines followed by "x" would count as a huge number
    // instead of 0.
    if (saturated) continue;  // keep checking that the rest is digits
    int digit = c - '0';
    if (negative) {
      // Tested before multiplying, since signed overflow is undefined. With value
      // -922337203685477580 a digit 8 still fits and gives exactly the minimum, while a digit 9
      // saturates.
      if (value < (kMin + digit) / 10) {
        value = kMin;
        saturated = true;
      } else {
        value = value * 10 - digit;
      }
    } else {
      // The mirrored test: from 922337203685477580 a digit 7 gives exactly the maximum and a digit
      // 8 saturates.
      if (value > (kMax - digit) / 10) {
        value = kMax;
        saturated = true;
      } else {
        value = value * 10 + digit;
      }
    }
  }
  return value;
}

DeviceTimeCheckerResult DeviceTimeChecker::evaluateReply(const std::string& body,
                                                         int64_t deviceUnixSeconds) {
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
  if (doc.HasParseError() || !doc.IsObject()) return kDeviceTimeNoAnswer;
  auto it = doc.FindMember("result");
  if (it == doc.MemberEnd()) return kDeviceTimeNoAnswer;
  const rapidjson::Value& result = it->value;
  int64_t millis = 0;
  if (result.IsString()) {
    // Passing the length keeps any zero byte inside the text, which parseMillis() then rejects as
    // a non-digit.
    millis = parseMillis(std::string(result.GetString(), result.GetStringLength()));
  } else if (result.IsInt64()) {
    // The server sends a text, but a bare integer says the same thing.
    millis = result.GetInt64();
  } else if (result.IsUint64()) {
    // IsInt64() was tested first, so only values above the signed maximum arrive here, and they
    // are clamped to it.
    millis = std::numeric_limits<int64_t>::max();
  } else {
    return kDeviceTimeNoAnswer;
  }
  int64_t serverSeconds = millis / 1000;
  // Subtracting as doubles avoids the overflow that two extreme 64-bit values could cause.
  double difference = static_cast<double>(serverSeconds) - static_cast<double>(deviceUnixSeconds);
  // The bound is strict: 299 seconds off is accepted, 300 is rejected.
  return std::fabs(difference) < kToleranceSeconds ? kDeviceTimeAccepted : kDeviceTimeRejected;
}
