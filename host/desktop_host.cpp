#include "host/desktop_host.h"

namespace host {

void registerDesktopHost(engine::HostBridge& bridge) {
  (void)bridge;
}

}  // namespace host
