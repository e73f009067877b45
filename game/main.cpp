#include <cstdio>

#include "game/app/app_info.h"

int main() {
  std::printf("korvel %s\n", korvel::versionText());
  return 0;
}
