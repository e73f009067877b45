#pragma once
// Calls into the host's application activity. Every call looks its method up anew by name and
// signature; a failed lookup does nothing and a getter returns its default.
#include <functional>
#include <string>

class NativeCodeLauncher {
 public:
  // Schedules a reminder `delay` seconds from now under `id` (`n` is not passed to the host).
  static void setLocalNotification(const std::string& text, int delay, int id, int n);
  static void cancelLocalNotification(int id);
  // The host's version text; "" when the host can't tell.
  static std::string getStoreVersionNo();
  // False when the host can't tell.
  static bool isNetworkConnected();
  // Starts a reward video; `callback` runs once when the host reports it complete. A newer call
  // replaces a callback still waiting.
  static void playMovie(std::function<void()> callback);
  static void applicationFinish();

  // The host reported the video complete (code 1).
  static void didCompleteShowMovie();
  static bool hasPendingMovieCallback();
  // Drops a waiting callback without running it (a video that will never complete).
  static void cancelPendingMovie();

  // Answered here, without the host.
  static bool isPreparedMovie() { return true; }
  static std::string gettapsp() { return "VoxRes/VoxTap.png"; }
  static void setApplicationIconBadgeNumber(int) {}
  static std::string getVersionNo() { return ""; }
  static std::string getCDUUID() { return ""; }
  static void clearIsNetworkConnected() {}
};
