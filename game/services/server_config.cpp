/*
 * Picks the server's base address and builds request addresses from it. getBaseUrl() works down
 * from the override to the environment to the build setting on each call, so a change takes effect
 * with the next request.
 */
#include "game/services/server_config.h"

#include <cstdlib>

#include "engine/base/log.h"
#include "korvel/build_config.h"

namespace {

std::string& overrideUrl() {
  static std::string url;
  return url;
}

std::string withoutTrailingSlashes(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

bool ServerConfig::isValidBaseUrl(const std::string& url) {
  std::string rest;
  if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
  } else {
    return false;
  }
  // Finds where the host ends: "localhost:8080" gives 9, while ":8080" gives 0 and is refused for
  // lack of a host.
  size_t hostEnd = rest.find_first_of("/:");
  if (hostEnd == 0 || rest.empty()) return false;
  for (unsigned char c : url) {
    // The path is appended as is, so anything that would change its meaning is refused.
    if (c <= 0x20 || c >= 0x7f || c == '?' || c == '#' || c == '@' || c == '\\') return false;
  }
  return true;
}

bool ServerConfig::setBaseUrl(const std::string& url) {
  if (url.empty()) {
    overrideUrl().clear();
    return true;
  }
  if (!isValidBaseUrl(url)) {
    engine::logWarning("server address refused (wants http:// or https:// and a host): %s",
                       url.c_str());
    return false;
  }
  overrideUrl() = withoutTrailingSlashes(url);
  return true;
}

std::string ServerConfig::getBaseUrl() {
  if (!overrideUrl().empty()) return overrideUrl();
  if (const char* env = std::getenv("KORVEL_SERVER"); env && *env) {
    if (isValidBaseUrl(env)) return withoutTrailingSlashes(env);
    // The address is worked out anew for each request, so the refusal is logged once rather than
    // every time, and the build setting is used.
    engine::logOnce("KORVEL_SERVER", "server address in KORVEL_SERVER refused: %s", env);
  }
  return withoutTrailingSlashes(korvel::build::kServerUrl);
}

std::string ServerConfig::urlFor(const std::string& path) {
  // `path` must bring its own leading slash, because the base has had its trailing ones removed.
  return getBaseUrl() + path;
}
