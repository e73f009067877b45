// The server-time reply parser on any body.
#include "fuzz/fuzz_common.h"
#include "game/services/device_time_checker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DeviceTimeChecker::evaluateReply(fuzz::text(data, size), 1700000000);
  DeviceTimeChecker::parseMillis(fuzz::text(data, size));
  return 0;
}
