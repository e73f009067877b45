#include "host/desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/scheduler.h"
#include "host/host_classes.h"
#include "host/notification_store.h"
#include "korvel/build_config.h"

namespace host {

using engine::HostValue;

struct DesktopHost::State {
  DesktopHostOptions options;
  engine::HostBridge* bridge = nullptr;

  bool connected = true;
  bool finishRequested = false;
  std::vector<std::string> messages;

  bool videoPlaying = false;
  double videoRemaining = 0.0;
  int videosCompleted = 0;

  bool quitDialogShown = false;

  std::string notificationsPath;
  // Each change to pending is followed by persist, so the file follows it; shown lives in memory
  // only and keeps growing during the run.
  std::vector<LocalNotification> pending;
  std::vector<LocalNotification> shown;

  // The Director's clock is looked up on each call instead of being stored, so a replaced clock is
  // picked up.
  engine::Clock& clock() {
    return options.clock ? *options.clock : *engine::Director::getInstance()->getClock();
  }

  void callNative(int code) {
    // The game may call back into the host from here, so callers finish their own state changes
    // first.
    if (!bridge || !bridge->callNative(kNativeEntry, code))
      engine::logWarning("host: no native entry %s for code %d", kNativeEntry, code);
  }

  void finishVideo() {
    if (!videoPlaying) return;
    videoPlaying = false;
    videoRemaining = 0.0;
    ++videosCompleted;
    holdGameInput(false);
    callNative(kCodeMovieCompleted);  // may start the next video at once
  }

  // The video covers the game: no tap or key may reach it (a second offer would pay twice).
  static void holdGameInput(bool held) { engine::Director::getInstance()->setInputHeld(held); }

  void answerQuit() {
    // Lowered before the native call, so a callback that reaches confirmQuit or update does not
    // answer a second time.
    quitDialogShown = false;
    callNative(kCodeQuitConfirmed);
  }

  void persist() { saveNotifications(notificationsPath, pending); }

  void schedule(const std::string& text, int delaySeconds, int id) {
    // An id has at most one pending reminder; scheduling it again replaces both text and time.
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [id](const LocalNotification& n) { return n.id == id; }),
                  pending.end());
    // The absolute time is stored, so a restart does not begin the delay again: at clock time 1000
    // a delay of 60 is due at 1060. A negative delay counts as 0 and is due at the next check.
    pending.push_back({id, text, clock().now() + std::max(0, delaySeconds)});
    persist();
  }

  void cancel(int id) {
    auto it = std::remove_if(pending.begin(), pending.end(),
                             [id](const LocalNotification& n) { return n.id == id; });
    // An unknown id leaves the file untouched.
    if (it == pending.end()) return;
    pending.erase(it, pending.end());
    persist();
  }

  void showDue() {
    if (pending.empty()) return;
    const int64_t now = clock().now();
    bool changed = false;
    for (auto it = pending.begin(); it != pending.end();) {
      // A reminder due exactly now is shown. It moves to the shown list even if no desktop
      // notification could be started, so it is not tried again.
      if (it->dueTime > now) {
        ++it;
        continue;
      }
      if (options.desktopNotifications) showDesktopNotification("Korvel", it->text);
      engine::logInfo("host: reminder %d due: %s", it->id, it->text.c_str());
      shown.push_back(*it);
      it = pending.erase(it);
      changed = true;
    }
    // One write covers all reminders that fell due in this pass.
    if (changed) persist();
  }

  void message(const std::string& text) {
    messages.push_back(text);
    engine::logInfo("host: message \"%s\"", text.c_str());
    if (text == kStartMessage && options.asksBeforeQuit) callNative(kCodeAskBeforeQuit);
    if (text != kQuitMessage) return;
    if (options.autoConfirmQuit) {
      answerQuit();
    } else {
      quitDialogShown = true;
    }
  }

  // Window mode: a system message box.
  void askQuitWithSystemDialog() {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Quit"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = "Korvel";
    box.message = "Quit the game?";
    box.numbuttons = 2;
    box.buttons = buttons;
    // Only id 1 quits. Escape gives 0, and a box closed without a choice leaves a value other than
    // 1, so both count as cancel.
    int pressed = -1;
    // This blocks the frame until the player answers; a nonzero result means that no box could be
    // shown.
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
      if (options.onNoQuitDialog) {
        engine::logInfo("host: no quit dialog (%s); the game asks", SDL_GetError());
        // Lowered before the callback, otherwise the next update would try the system box again.
        quitDialogShown = false;
        options.onNoQuitDialog();
        return;
      }
      // No way to ask: the player pressed back to leave, so that is the answer.
      engine::logWarning("host: no quit dialog (%s); quitting", SDL_GetError());
      answerQuit();
      return;
    }
    if (pressed == 1) {
      answerQuit();
    } else {
      quitDialogShown = false;
    }
  }
};

namespace {

// Not owned. Only the host it points to clears it, so destroying a replaced host leaves the newer
// one current.
DesktopHost* g_current = nullptr;

// A missing argument or one of another type gives false and leaves out unchanged; nothing is
// converted. argInt follows the same rule.
bool argString(const std::vector<HostValue>& args, size_t i, std::string& out) {
  if (i >= args.size() || !std::holds_alternative<std::string>(args[i])) return false;
  out = std::get<std::string>(args[i]);
  return true;
}

bool argInt(const std::vector<HostValue>& args, size_t i, int& out) {
  if (i >= args.size() || !std::holds_alternative<int>(args[i])) return false;
  out = std::get<int>(args[i]);
  return true;
}

}  // namespace

DesktopHost::DesktopHost(DesktopHostOptions options) : state_(std::make_shared<State>()) {
  State& s = *state_;
  s.options = std::move(options);
  s.connected = !s.options.offline;
  s.notificationsPath = s.options.notificationsPath.empty()
                            ? engine::Director::getInstance()->getFileUtils()->getWritablePath() +
                                  "notifications.plist"
                            : s.options.notificationsPath;
  // Reminders that fell due while the process was not running are shown by the first update.
  s.pending = loadNotifications(s.notificationsPath);
  if (g_current) engine::logWarning("host: a second desktop host replaces the first");
  g_current = this;
}

DesktopHost::~DesktopHost() {
  if (state_->videoPlaying) State::holdGameInput(false);
  if (attached_) engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
  reapDesktopNotifiers();
  if (g_current == this) g_current = nullptr;
}

DesktopHost* DesktopHost::current() {
  return g_current;
}

void DesktopHost::registerMethods(engine::HostBridge& bridge) {
  state_->bridge = &bridge;
  std::weak_ptr<State> weak = state_;
  // Each method does nothing (and answers the default) once the host has gone.
  auto add = [&](const char* cls, const char* name, const char* sig,
                 std::function<HostValue(State&, const std::vector<HostValue>&)> fn) {
    bridge.registerMethod(cls, name, sig, [weak, fn](const std::vector<HostValue>& args) {
      auto s = weak.lock();
      if (!s) return HostValue{};
      HostValue out = fn(*s, args);
      return out;
    });
  };
  add(kAppActivityClass, kShowLocalNotification, kShowLocalNotificationSig,
      [](State& s, const std::vector<HostValue>& args) {
        std::string text;
        int delay = 0, id = 0;
        if (argString(args, 0, text) && argInt(args, 1, delay) && argInt(args, 2, id)) {
          s.schedule(text, delay, id);
        } else {
          engine::logWarning("host: showLocalNotification needs (text, delay, id)");
        }
        return HostValue{};
      });
  add(kAppActivityClass, kCancelLocalNotification, kCancelLocalNotificationSig,
      [](State& s, const std::vector<HostValue>& args) {
        int id = 0;
        if (argInt(args, 0, id)) {
          s.cancel(id);
        } else {
          engine::logWarning("host: VoxcancelLocalNotification needs an id");
        }
        return HostValue{};
      });
  add(kAppActivityClass, kGetVersionName, kGetVersionNameSig,
      [](State&, const std::vector<HostValue>&) {
        return HostValue{std::string(korvel::build::kVersion)};
      });
  add(kAppActivityClass, kIsNetworkConnected, kIsNetworkConnectedSig,
      [](State& s, const std::vector<HostValue>&) { return HostValue{s.connected}; });
  add(kAppActivityClass, kPlayMovie, kPlayMovieSig, [](State& s, const std::vector<HostValue>&) {
    s.videoPlaying = true;
    s.videoRemaining = std::max(0.0, s.options.videoSeconds);
    State::holdGameInput(true);
    return HostValue{};
  });
  add(kAppActivityClass, kApplicationFinish, kApplicationFinishSig,
      [](State& s, const std::vector<HostValue>&) {
        s.finishRequested = true;
        engine::logInfo("host: finish requested");
        if (s.options.onFinish) {
          s.options.onFinish();
        } else {
          engine::Director::getInstance()->end();
        }
        return HostValue{};
      });
  add(kMainActivityClass, kVoxCallJava, kVoxCallJavaSig,
      [](State& s, const std::vector<HostValue>& args) {
        std::string text;
        if (argString(args, 0, text)) {
          s.message(text);
        } else {
          engine::logWarning("host: VoxCallJava needs a text");
        }
        return HostValue{};
      });
}

void DesktopHost::attachToDirector() {
  if (attached_) return;
  attached_ = true;
  // The this argument is the key the destructor unschedules by; the lowest priority value puts the
  // host ahead of the scene's updates.
  engine::Director::getInstance()->getScheduler()->scheduleUpdate([this](float dt) { update(dt); },
                                                                  this, INT_MIN, false);
}

void DesktopHost::update(double dt) {
  auto keep = state_;  // the game, called back from here, may drop this host
  State& s = *keep;
  if (s.videoPlaying) {
    // A NaN subtracted here would stay in the countdown and never compare as finished, so odd time
    // steps are skipped. With 3 seconds and steps of 0.5 the sixth update ends the video.
    if (std::isfinite(dt) && dt > 0) s.videoRemaining -= dt;
    if (s.videoRemaining <= 0.0) s.finishVideo();
  }
  // Checked after the video because the completion callback may ask to quit, and the question then
  // appears in the same frame.
  if (s.quitDialogShown && s.options.systemDialogs) s.askQuitWithSystemDialog();
  s.showDue();
  reapDesktopNotifiers();
}

bool DesktopHost::isVideoPlaying() const {
  return state_->videoPlaying;
}

double DesktopHost::getVideoRemaining() const {
  return state_->videoRemaining;
}

int DesktopHost::getVideoCountdown() const {
  // The small offset absorbs rounding noise: 2.0000000001 seconds left shows 2, while 2.1 shows 3.
  return state_->videoPlaying ? static_cast<int>(std::ceil(state_->videoRemaining - 1e-9)) : 0;
}

double DesktopHost::getVideoLength() const {
  return std::max(0.0, state_->options.videoSeconds);
}

void DesktopHost::completeVideo() {
  // The copy keeps State alive if the completion callback destroys the host.
  auto keep = state_;
  keep->finishVideo();
}

int DesktopHost::getVideosCompleted() const {
  return state_->videosCompleted;
}

bool DesktopHost::isQuitDialogShown() const {
  return state_->quitDialogShown;
}

void DesktopHost::confirmQuit() {
  auto keep = state_;
  // Without an open question nothing is sent, so a stray confirmation cannot quit the game.
  if (keep->quitDialogShown) keep->answerQuit();
}

void DesktopHost::cancelQuit() {
  // No code is sent for a refusal.
  state_->quitDialogShown = false;
}

bool DesktopHost::isNetworkConnected() const {
  return state_->connected;
}

void DesktopHost::setNetworkConnected(bool connected) {
  state_->connected = connected;
}

bool DesktopHost::isFinishRequested() const {
  return state_->finishRequested;
}

const std::vector<std::string>& DesktopHost::getMessagesReceived() const {
  return state_->messages;
}

// Returns a copy, so the caller's list stays valid while reminders are scheduled, cancelled or
// shown.
std::vector<LocalNotification> DesktopHost::getPendingNotifications() const {
  return state_->pending;
}

const std::string& DesktopHost::getNotificationsPath() const {
  return state_->notificationsPath;
}

const std::vector<LocalNotification>& DesktopHost::getShownNotifications() const {
  return state_->shown;
}

void registerDesktopHost(engine::HostBridge& bridge) {
  static std::unique_ptr<DesktopHost> fallback;
  // A host that is already live is used as it is. A fallback made by an earlier call normally is
  // that host, so registering again keeps its reminders and video state.
  if (!DesktopHost::current()) {
    fallback = std::make_unique<DesktopHost>();
    fallback->attachToDirector();
  }
  DesktopHost::current()->registerMethods(bridge);
}

}  // namespace host
