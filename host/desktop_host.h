#pragma once
// The desktop counterpart of the host activity.
#include "engine/platform/host_bridge.h"

namespace host {

// Fills the bridge's method table with the desktop host's methods.
void registerDesktopHost(engine::HostBridge& bridge);

}  // namespace host
