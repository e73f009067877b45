#pragma once
// The desktop counterpart of the host activity: the methods the game's bridge calls (reward
// video, local notifications, version, network state, finish, messages) and the callbacks into
// the game's native entry. One instance, owned by main or by a test.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/host_bridge.h"

struct SDL_Renderer;

namespace engine {
class Clock;
}

namespace host {

struct DesktopHostOptions {
  bool offline = false;          // --offline: the host reports no network
  bool autoConfirmQuit = false;  // headless runs and tests: "Quite" is confirmed at once
  bool systemDialogs = false;    // window mode: ask with a system message box
  // Window mode: the host can ask before quitting, so at "Start" it tells the game to send its
  // quit question instead of quitting at once.
  bool asksBeforeQuit = false;
  double videoSeconds = 3.0;         // length of the stand-in reward video
  bool desktopNotifications = true;  // show due reminders through notify-send when it exists
  std::string notificationsPath;     // "" = "notifications.plist" in the writable directory
  engine::Clock* clock = nullptr;    // due times; nullptr = the Director's clock
  std::function<void()> onFinish;    // applicationFinish; empty = end the Director's loop
  // Window mode, when no system dialog can be shown: the game asks in its own window instead
  // (and answers for itself). Empty = quit, as the player pressed back to leave.
  std::function<void()> onNoQuitDialog;
};

struct LocalNotification {
  int id = 0;
  std::string text;
  int64_t dueTime = 0;  // device Unix seconds
  bool operator==(const LocalNotification&) const = default;
};

class DesktopHost {
 public:
  explicit DesktopHost(DesktopHostOptions options = {});
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // The live instance, or nullptr.
  static DesktopHost* current();

  // Fills `bridge` with this host's methods; natives are called back through the same bridge,
  // which must outlive the calls (register again after the Director's services were reset). The
  // methods do nothing once this host is gone.
  void registerMethods(engine::HostBridge& bridge);

  // Once per frame: runs the video countdown, the quit dialog and due notifications.
  void update(double dt);
  // Runs update() in every frame of the Director (before the scene's updates); undone by the
  // destructor. Director::resetForTests() drops it with every other timer.
  void attachToDirector();

  // ---- reward video ----
  bool isVideoPlaying() const;
  double getVideoRemaining() const;  // seconds
  int getVideoCountdown() const;     // whole seconds shown on the overlay (rounded up)
  double getVideoLength() const;     // seconds of the video now playing
  // Ends the video now; the game is told once.
  void completeVideo();
  int getVideosCompleted() const;
  // Draws the video overlay (a dimmed screen, a panel, a shrinking bar and the countdown).
  void renderOverlay(SDL_Renderer* renderer, int width, int height) const;

  // ---- quit confirmation ----
  bool isQuitDialogShown() const;
  void confirmQuit();  // answers the game with the quit code
  void cancelQuit();

  // ---- network, finish, messages ----
  bool isNetworkConnected() const;
  void setNetworkConnected(bool connected);
  bool isFinishRequested() const;
  const std::vector<std::string>& getMessagesReceived() const;

  // ---- notifications ----
  std::vector<LocalNotification> getPendingNotifications() const;
  const std::string& getNotificationsPath() const;
  // Reminders already shown (or due while nothing could show them), oldest first.
  const std::vector<LocalNotification>& getShownNotifications() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  bool attached_ = false;
};

// Registers the methods of the live DesktopHost. When none exists, one with default options is
// made, kept for the process and attached to the Director.
void registerDesktopHost(engine::HostBridge& bridge);

}  // namespace host
