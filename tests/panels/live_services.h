#pragma once
// The desktop host on the bridge and a real time server whose clock agrees with the device
// clock: for panel tests whose actions wait on the server-time check or on a reward video.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "engine/platform/http_client.h"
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

// The server answers on wall time while the game runs on frames: on a loaded machine a reply can
// take longer than the game waits for it (a bot gives up on a spinner after some game seconds).
// So game time stands still while a request is in flight, as with a quick server, and its answer
// is delivered here on the main thread; the bound only keeps a server that never answers from
// hanging the test.
inline void awaitServerReplies(double wallSeconds = 30.0) {
  engine::HttpClient* http = engine::Director::getInstance()->getHttpClient();
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (http->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http->dispatchResponses();
  }
}

}  // namespace panel_test
