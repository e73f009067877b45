#pragma once
// Picture names built from printf patterns with numbers ("hero_%02d_0.png").
#include <cstdio>
#include <string>

template <class... Args>
std::string frameName(const char* pattern, Args... numbers) {
  char buf[96];
  std::snprintf(buf, sizeof buf, pattern, numbers...);
  return buf;
}
