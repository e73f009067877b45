#pragma once
// The game server's base address (scheme, host and port). The build setting is the default; the
// environment variable KORVEL_SERVER overrides it, and the command line's --server overrides both.
#include <string>

class ServerConfig {
 public:
  // The address in effect, without a trailing slash.
  static std::string getBaseUrl();
  // Set by --server. An address that isn't a plain http or https base is refused (false, logged)
  // and the earlier setting stays. An empty text clears the override.
  static bool setBaseUrl(const std::string& url);
  // The base followed by `path` ("/game/serverTime").
  static std::string urlFor(const std::string& path);

  // http:// or https://, a host, optional port and path; no spaces, controls, query or fragment.
  static bool isValidBaseUrl(const std::string& url);
};
