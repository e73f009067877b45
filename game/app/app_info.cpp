/*
 * Hands out the build configuration's version constant as a C string.
 */
#include "game/app/app_info.h"

#include "korvel/build_config.h"

namespace korvel {
const char* versionText() {
  return build::kVersion;
}
}  // namespace korvel
