#pragma once
// The local-notification schedule, kept in a property-list file so it outlives the process.
#include <string>
#include <vector>

#include "host/desktop_host.h"

namespace host {

// Reads the schedule; a missing file is an empty schedule, an unreadable one is logged and empty.
std::vector<LocalNotification> loadNotifications(const std::string& path);
// Replaces the file atomically. False (logged) on failure.
bool saveNotifications(const std::string& path, const std::vector<LocalNotification>& list);

// Shows a reminder on the desktop through notify-send, without a shell and without waiting.
// False when notify-send is not installed or could not start.
bool showDesktopNotification(const std::string& title, const std::string& text);
// Collects finished notify-send processes.
void reapDesktopNotifiers();

}  // namespace host
