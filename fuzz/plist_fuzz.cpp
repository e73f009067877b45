// The property-list reader on any bytes.
#include "engine/base/value.h"
#include "engine/platform/plist.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Value root;
  std::string error;
  engine::plist::parse(fuzz::text(data, size), root, error);
  return 0;
}
