#pragma once
// The desktop host on the bridge and a real time server whose clock agrees with the device
// clock: for panel tests whose actions wait on the server-time check or on a reward video.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "game/services/server_config.h"
#include "game/services/voxmanager.h"
#include "host/desktop_host.h"
#include "tests/timeserver/timeserver_process.h"

namespace panel_test {

// Call through ASSERT_NO_FATAL_FAILURE: a server that does not start fails the test.
inline void startLiveServices(std::unique_ptr<host::DesktopHost>& host,
                              std::unique_ptr<korvel::testing::TimeServerProcess>& server) {
  host::DesktopHostOptions options;
  options.desktopNotifications = false;
  host = std::make_unique<host::DesktopHost>(options);
  host->registerMethods(*engine::Director::getInstance()->getHostBridge());
  Voxmanager::getInstance()->initJni();
  const double device = engine::Director::getInstance()->getClock()->now();
  const long offset = static_cast<long>(device) - static_cast<long>(std::time(nullptr));
  server = std::make_unique<korvel::testing::TimeServerProcess>(
      std::vector<std::string>{"--port", "0", "--clock-offset", std::to_string(offset)});
  ASSERT_GT(server->port(), 0) << server->output();
  ASSERT_TRUE(ServerConfig::setBaseUrl(server->baseUrl()));
}

}  // namespace panel_test
