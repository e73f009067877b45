#include "host/desktop_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/host_bridge.h"
#include "engine/testing/harness.h"
#include "host/host_classes.h"
#include "korvel/build_config.h"

namespace host {
namespace {

using engine::HostBridge;
using engine::HostMethod;
using engine::HostValue;

class DesktopHostTest : public ::testing::Test {
 protected:
  // The file utilities must be in place before a host is made, because its default schedule file
  // lies under their writable path. The fixed start time lets tests state due times exactly, and
  // the native handler records what the host sends back.
  void SetUp() override {
    auto files = std::make_unique<engine::FileUtils>();
    files->setWritablePath(dir_.path() + "data");
    engine::Director::getInstance()->setFileUtils(std::move(files));
    clock_.set(1'700'000'000);
    bridge_.registerNative(kNativeEntry, [this](int code) { codes_.push_back(code); });
  }
  // The Director outlives the fixture, so its state and services are reset here. Otherwise the
  // next test would inherit a writable path inside this test's directory.
  void TearDown() override {
    engine::Director::getInstance()->resetForTests();
    engine::Director::getInstance()->resetServices();
  }

  DesktopHostOptions options() {
    DesktopHostOptions o;
    // The host gets a pointer, so the clock has to outlive it. As a fixture member it does, since
    // hosts are locals of the test bodies.
    o.clock = &clock_;
    o.desktopNotifications = false;
    return o;
  }
  std::unique_ptr<DesktopHost> makeHost(DesktopHostOptions o) {
    auto host = std::make_unique<DesktopHost>(std::move(o));
    host->registerMethods(bridge_);
    return host;
  }
  // Calls a host method the way the game's bridge does: looked up anew each time.
  HostValue call(const char* cls, const char* name, const char* sig,
                 std::vector<HostValue> args = {}) {
    HostMethod m;
    // A failed lookup is recorded as a test failure and gives a default value. This keeps an
    // unregistered method apart from one that was found and chose to do nothing.
    if (!bridge_.getStaticMethodInfo(cls, name, sig, m)) {
      ADD_FAILURE() << "no host method " << name << sig;
      return {};
    }
    return m(args);
  }
  void notify(const std::string& text, int delay, int id) {
    call(kAppActivityClass, kShowLocalNotification, kShowLocalNotificationSig, {text, delay, id});
  }
  void message(const std::string& text) {
    call(kMainActivityClass, kVoxCallJava, kVoxCallJavaSig, {text});
  }

  engine::testing::TempDir dir_;
  engine::Clock clock_;
  HostBridge bridge_;
  std::vector<int> codes_;
};

TEST_F(DesktopHostTest, MethodTableIsKeyedByClassNameAndSignature) {
  auto host = makeHost(options());
  struct Case {
    const char* cls;
    const char* name;
    const char* sig;
    bool found;
  };
  const Case cases[] = {
      {kAppActivityClass, "showLocalNotification", "(Ljava/lang/String;II)V", true},
      {kAppActivityClass, "VoxcancelLocalNotification", "(I)V", true},
      {kAppActivityClass, "getVersionName", "()Ljava/lang/String;", true},
      {kAppActivityClass, "isNetworkConnected", "()Z", true},
      {kAppActivityClass, "playMovie", "()V", true},
      {kAppActivityClass, "applicationFinish", "()V", true},
      {kMainActivityClass, "VoxCallJava", "(Ljava/lang/String;)V", true},
      {kAppActivityClass, "showLocalNotification", "(Ljava/lang/String;I)V", false},
      {kAppActivityClass, "isNetworkConnected", "()I", false},
      {kAppActivityClass, "VoxCallJava", "(Ljava/lang/String;)V", false},
      {kMainActivityClass, "playMovie", "()V", false},
      {kAppActivityClass, "getStoreVersion", "()Ljava/lang/String;", false},
      {"org/other/App", "playMovie", "()V", false},
  };
  for (const auto& c : cases) {
    HostMethod m;
    EXPECT_EQ(bridge_.getStaticMethodInfo(c.cls, c.name, c.sig, m), c.found)
        << c.cls << " " << c.name << c.sig;
  }
  EXPECT_EQ(std::get<std::string>(call(kAppActivityClass, kGetVersionName, kGetVersionNameSig)),
            korvel::build::kVersion);
}

TEST_F(DesktopHostTest, NetworkStateFollowsTheOfflineFlag) {
  struct Case {
    bool offline;
    bool expected;
  };
  // Starting from both states and flipping each one shows that the method reads the current state
  // on every call, not the value given at construction.
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    auto o = options();
    o.offline = c.offline;
    auto host = makeHost(o);
    EXPECT_EQ(std::get<bool>(call(kAppActivityClass, kIsNetworkConnected, kIsNetworkConnectedSig)),
              c.expected);
    host->setNetworkConnected(!c.expected);  // a test drops or restores the network
    EXPECT_EQ(std::get<bool>(call(kAppActivityClass, kIsNetworkConnected, kIsNetworkConnectedSig)),
              !c.expected);
  }
}

TEST_F(DesktopHostTest, NotificationsRoundTripThroughTheirFile) {
  const std::string cjk = "\xE9\x96\x8B\xE7\x99\xBA\xE5\xAE\x8C\xE4\xBA\x86 <&>";
  {
    auto host = makeHost(options());
    EXPECT_EQ(host->getNotificationsPath(), dir_.path() + "data/notifications.plist");
    notify("first", 60, 3);
    notify(cjk, 3600, 4);
    notify("-starts with a dash", 10, 5);
    notify("replaced", 120, 3);  // the same id replaces the earlier one
    call(kAppActivityClass, kCancelLocalNotification, kCancelLocalNotificationSig, {5});
    // No reminder has this id, so cancelling it must leave the others alone.
    call(kAppActivityClass, kCancelLocalNotification, kCancelLocalNotificationSig, {99});
  }
  // Replacing id 3 moved it behind id 4, so the order is that of the last change and not of the
  // due times: 1'700'000'120 comes after 1'700'003'600. Id 5 was cancelled and is gone.
  const std::vector<LocalNotification> expected = {
      {4, cjk, 1'700'000'000 + 3600},
      {3, "replaced", 1'700'000'000 + 120},
  };
  ASSERT_TRUE(std::filesystem::exists(dir_.path() + "data/notifications.plist"));
  auto host = makeHost(options());  // a new process reads the schedule back
  EXPECT_EQ(host->getPendingNotifications(), expected);
}

TEST_F(DesktopHostTest, DueRemindersAreShownOnceAndLeaveTheSchedule) {
  auto host = makeHost(options());
  notify("soon", 60, 1);
  notify("later", 600, 2);
  host->update(1.0 / 60);
  EXPECT_TRUE(host->getShownNotifications().empty());
  // The clock now stands exactly at the due time of "soon", which already counts as due. The
  // second update below must not show it again.
  clock_.advance(60);
  host->update(1.0 / 60);
  host->update(1.0 / 60);
  ASSERT_EQ(host->getShownNotifications().size(), 1u);
  EXPECT_EQ(host->getShownNotifications()[0].text, "soon");
  ASSERT_EQ(host->getPendingNotifications().size(), 1u);
  EXPECT_EQ(host->getPendingNotifications()[0].id, 2);
  // A new host reads the schedule from the file, so a count of one shows that the reminder already
  // shown was removed there too.
  host.reset();
  EXPECT_EQ(makeHost(options())->getPendingNotifications().size(), 1u);
}

TEST_F(DesktopHostTest, AnUnreadableScheduleIsLoggedAndStartsEmpty) {
  const std::string path = dir_.path() + "sched.plist";
  std::ofstream(path) << "<plist><array><dict><key>id</key>";
  std::string logged;
  engine::setLogSink([&](engine::LogLevel, const std::string& l) { logged += l; });
  auto o = options();
  o.notificationsPath = path;
  auto host = makeHost(o);
  // The sink refers to the local string, so it must not stay installed after the test. Clearing it
  // here also means that the log line has to come while the host is being made or registered.
  engine::setLogSink({});
  EXPECT_TRUE(host->getPendingNotifications().empty());
  EXPECT_NE(logged.find(path), std::string::npos) << logged;
  notify("fresh", 5, 1);  // and the next change writes a good file
  EXPECT_EQ(makeHost(o)->getPendingNotifications().size(), 1u);
}

TEST_F(DesktopHostTest, CallsWithWrongArgumentsChangeNothing) {
  auto host = makeHost(options());
  // In turn: a number where the text belongs, the delay and id missing, no arguments at all, and a
  // number as the message. Each must be ignored, not half applied.
  call(kAppActivityClass, kShowLocalNotification, kShowLocalNotificationSig, {7, 1, 2});
  call(kAppActivityClass, kShowLocalNotification, kShowLocalNotificationSig, {std::string("x")});
  call(kAppActivityClass, kCancelLocalNotification, kCancelLocalNotificationSig, {});
  call(kMainActivityClass, kVoxCallJava, kVoxCallJavaSig, {1});
  EXPECT_TRUE(host->getPendingNotifications().empty());
  EXPECT_TRUE(host->getMessagesReceived().empty());
}

TEST_F(DesktopHostTest, VideoCompletionCallsTheNativeEntryOnce) {
  auto o = options();
  o.videoSeconds = 3.0;
  auto host = makeHost(o);
  call(kAppActivityClass, kPlayMovie, kPlayMovieSig);
  EXPECT_TRUE(host->isVideoPlaying());
  EXPECT_EQ(host->getVideoCountdown(), 3);
  host->update(1.0);
  host->update(1.25);
  // 1.0 + 1.25 = 2.25 seconds have passed, leaving 0.75. The countdown rounds up, so it shows 1
  // and not 0 while the video still runs.
  EXPECT_EQ(host->getVideoCountdown(), 1);
  EXPECT_TRUE(codes_.empty());
  host->update(1.0);
  EXPECT_EQ(codes_, std::vector<int>{kCodeMovieCompleted});
  EXPECT_FALSE(host->isVideoPlaying());
  for (int i = 0; i < 10; ++i) host->update(1.0);
  EXPECT_EQ(codes_.size(), 1u);

  // A test can complete it at once; completing twice tells the game once.
  call(kAppActivityClass, kPlayMovie, kPlayMovieSig);
  host->completeVideo();
  host->completeVideo();
  // Longer than the whole video, so a timer left running after the early completion would add a
  // third code here.
  host->update(5.0);
  EXPECT_EQ(codes_, (std::vector<int>{kCodeMovieCompleted, kCodeMovieCompleted}));
  EXPECT_EQ(host->getVideosCompleted(), 2);
  host->completeVideo();  // nothing playing
  EXPECT_EQ(codes_.size(), 2u);
}

TEST_F(DesktopHostTest, AVideoStartedFromTheCompletionCallbackPlaysInFull) {
  auto o = options();
  o.videoSeconds = 2.0;
  auto host = makeHost(o);
  int completions = 0;
  // Takes the place of the fixture's handler. The first completion starts another video from
  // inside the callback, so the host must have finished with the old one before it calls out, or
  // it would wipe the new one. The count stops a third video from starting.
  bridge_.registerNative(kNativeEntry, [&](int code) {
    if (code == kCodeMovieCompleted && ++completions == 1)
      call(kAppActivityClass, kPlayMovie, kPlayMovieSig);
  });
  call(kAppActivityClass, kPlayMovie, kPlayMovieSig);
  host->update(2.0);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(host->isVideoPlaying());
  // The full length is left: the update that ended the first video must not take time from the
  // second.
  EXPECT_EQ(host->getVideoCountdown(), 2);
  host->update(2.0);
  EXPECT_EQ(completions, 2);
}

TEST_F(DesktopHostTest, QuitMessageAsksAndAnswersWithTheQuitCode) {
  {
    auto host = makeHost(options());
    message("Start");
    message("IndexAD0");
    message(kQuitMessage);
    EXPECT_TRUE(host->isQuitDialogShown());
    EXPECT_TRUE(codes_.empty());
    host->cancelQuit();
    host->confirmQuit();  // nothing to confirm any more
    EXPECT_TRUE(codes_.empty());
    message(kQuitMessage);
    host->update(1.0 / 60);  // no system dialog in tests: it waits
    EXPECT_TRUE(codes_.empty());
    host->confirmQuit();
    EXPECT_EQ(codes_, std::vector<int>{kCodeQuitConfirmed});
    EXPECT_FALSE(host->isQuitDialogShown());
    EXPECT_EQ(host->getMessagesReceived(),
              (std::vector<std::string>{"Start", "IndexAD0", kQuitMessage, kQuitMessage}));
  }
  codes_.clear();
  auto o = options();
  o.autoConfirmQuit = true;
  auto host = makeHost(o);
  message("Start");
  message("TapTap");
  EXPECT_TRUE(codes_.empty()) << "a host that cannot ask leaves the game to quit at once";
  message(kQuitMessage);
  EXPECT_EQ(codes_, std::vector<int>{kCodeQuitConfirmed});

  // A host that can ask says so at launch, and only then.
  codes_.clear();
  host.reset();
  o = options();
  o.asksBeforeQuit = true;
  host = makeHost(o);
  message("IndexAD1");
  EXPECT_TRUE(codes_.empty());
  message("Start");
  EXPECT_EQ(codes_, std::vector<int>{kCodeAskBeforeQuit});
}

TEST_F(DesktopHostTest, TheDirectorsFramesRunTheVideo) {
  auto* director = engine::Director::getInstance();
  director->resetForTests();
  director->setHeadless(true);
  auto o = options();
  o.videoSeconds = 1.0;
  auto host = makeHost(o);
  host->attachToDirector();
  call(kAppActivityClass, kPlayMovie, kPlayMovieSig);
  // Fifty steps must add up to less than the one-second video, and seventy to at least that much.
  // Frames of 1/60 second fit: about 0.83 and 1.17 seconds. The test never calls update() itself,
  // so the progress comes from the Director.
  for (int i = 0; i < 50; ++i) director->step();
  EXPECT_TRUE(codes_.empty());
  for (int i = 0; i < 20; ++i) director->step();
  EXPECT_EQ(codes_, std::vector<int>{kCodeMovieCompleted});
  // The Director lives on, so a host that stayed attached would be called after its destruction.
  host.reset();  // leaves the frame loop with it
  for (int i = 0; i < 5; ++i) director->step();
  EXPECT_EQ(codes_.size(), 1u);
}

TEST_F(DesktopHostTest, WithoutAnyDialogToShowTheQuitIsConfirmedOrLeftToTheGame) {
  // No display: the system message box cannot appear (and a test must never block on one).
  const char* display = std::getenv("DISPLAY");
  // Copied before unsetenv, which may invalidate the text getenv points to. Later the pointer is
  // just compared with null, to tell an unset variable from an empty one.
  const std::string savedDisplay = display ? display : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  auto o = options();
  o.systemDialogs = true;
  auto host = makeHost(o);
  message(kQuitMessage);
  EXPECT_TRUE(codes_.empty());  // asked on the next frame, not inside the game's call
  // The message box cannot open and no fallback is set, so the host takes the quit as confirmed
  // instead of leaving the player without an answer.
  host->update(1.0 / 60);
  EXPECT_EQ(codes_, std::vector<int>{kCodeQuitConfirmed});
  EXPECT_FALSE(host->isQuitDialogShown());

  // With a fallback the game asks instead: once per back press, and the host answers nothing.
  codes_.clear();
  // Destroys the old host before the next is built. Assignment alone would build the new one
  // first, so two would be alive at once and the old destructor would run last.
  host.reset();
  int asked = 0;
  o.onNoQuitDialog = [&asked] { ++asked; };
  host = makeHost(o);
  message(kQuitMessage);
  // Several frames pass for one message, so a request that was not cleared after the first would
  // raise the count above 1.
  for (int frame = 0; frame < 3; ++frame) host->update(1.0 / 60);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(codes_.empty());
  EXPECT_FALSE(host->isQuitDialogShown());
  message(kQuitMessage);
  host->update(1.0 / 60);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(codes_.empty());
  if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
}

TEST_F(DesktopHostTest, ApplicationFinishEndsTheLoop) {
  {
    auto host = makeHost(options());  // by default the Director's loop ends
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());
    call(kAppActivityClass, kApplicationFinish, kApplicationFinishSig);
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
  }
  // The first half left the Director ending; the reset clears that before the case with its own
  // finish handler.
  engine::Director::getInstance()->resetForTests();
  int finished = 0;
  auto o = options();
  o.onFinish = [&] { ++finished; };
  auto host = makeHost(o);
  EXPECT_FALSE(host->isFinishRequested());
  call(kAppActivityClass, kApplicationFinish, kApplicationFinishSig);
  EXPECT_TRUE(host->isFinishRequested());
  EXPECT_EQ(finished, 1);
}

TEST_F(DesktopHostTest, MethodsOutlivingTheHostDoNothing) {
  auto host = makeHost(options());
  host.reset();
  // The bridge still finds the method after the host is gone. It must notice this and return an
  // empty value, neither true nor false, rather than touch the destroyed object.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(
      call(kAppActivityClass, kIsNetworkConnected, kIsNetworkConnectedSig)));
  call(kAppActivityClass, kPlayMovie, kPlayMovieSig);
  message(kQuitMessage);
  EXPECT_TRUE(codes_.empty());
  EXPECT_EQ(DesktopHost::current(), nullptr);
}

TEST_F(DesktopHostTest, RegisterDesktopHostUsesTheLiveHost) {
  auto host = std::make_unique<DesktopHost>(options());
  HostBridge other;
  // No host is passed in, so the registered methods have to find the live one themselves.
  // std::get<bool> below throws if they return an empty value, so a false result really comes from
  // a host.
  registerDesktopHost(other);
  host->setNetworkConnected(false);
  HostMethod m;
  ASSERT_TRUE(
      other.getStaticMethodInfo(kAppActivityClass, kIsNetworkConnected, kIsNetworkConnectedSig, m));
  EXPECT_FALSE(std::get<bool>(m({})));
}

TEST_F(DesktopHostTest, OverlayDrawsOnlyWhileTheVideoPlays) {
  // The software renderer draws into this surface in memory, so the test needs no window and can
  // read the pixels directly.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 120, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  auto pixel = [&](int x, int y) {
    // pitch is the length of a row in bytes and a pixel takes 4. With a pitch of 800, pixel (2, 2)
    // is at 2 * 800 / 4 + 2 = 402.
    return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
  };
  auto clear = [&] {
    // This colour stays set on the renderer after clearing, and the last check relies on that: red
    // must still be 255 once the overlay has been drawn.
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    SDL_RenderClear(renderer);
  };
  auto o = options();
  o.videoSeconds = 5.0;
  auto host = makeHost(o);
  clear();
  // Read back from the surface instead of written as a constant, so the comparisons do not depend
  // on the byte order of the channels.
  const Uint32 red = pixel(2, 2);
  host->renderOverlay(renderer, 200, 120);
  EXPECT_EQ(pixel(2, 2), red);  // nothing while no video plays

  call(kAppActivityClass, kPlayMovie, kPlayMovieSig);
  clear();
  host->renderOverlay(renderer, 200, 120);
  EXPECT_NE(pixel(2, 2), red);  // the screen is dimmed
  Uint8 r, g, b, a;
  SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
  EXPECT_EQ(r, 255);  // the renderer's draw colour is left as it was
  // The renderer goes first because it draws into the surface.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace host
