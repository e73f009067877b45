// The host bridge: lookups by class, name and signature, defaults on failure, the host's codes.
#include <memory>

#include "engine/base/log.h"
#include "engine/platform/host_bridge.h"
#include "game/services/host_class_names.h"
#include "game/services/native_code_launcher.h"
#include "game/services/vox_call.h"
#include "game/services/voxmanager.h"
#include "tests/state/save_fixture.h"

namespace {

using engine::HostValue;
using korvel::bridge::kAppActivityClass;
using korvel::bridge::kMainActivityClass;

// One recorded call to the host. The arguments keep their order, so a test can compare the whole
// list at once.
struct Call {
  std::string method;
  std::vector<HostValue> args;
};

// Puts a recording host and a recording log around the save fixture. Tests register the host
// methods they want, call the game's launcher or Voxmanager, then read calls_ and logs_. The
// helpers are public because the case table's functions take a plain Bridge&, through which a
// derived test class can't reach protected members.
class Bridge : public savetest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    // The Voxmanager instance and a pending video callback outlive a single test, so both are
    // dropped here and again in TearDown; otherwise one test's flags or callback would leak into
    // the next.
    Voxmanager::destroyInstance();
    NativeCodeLauncher::cancelPendingMovie();
    engine::setLogSink(
        [this](engine::LogLevel, const std::string& line) { logs_.push_back(line); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture and has to be removed before the fixture is
    // destroyed.
    engine::setLogSink(nullptr);
    NativeCodeLauncher::cancelPendingMovie();
    Voxmanager::destroyInstance();
    SaveFixture::TearDown();
  }

 public:
  engine::HostBridge* bridge() { return engine::Director::getInstance()->getHostBridge(); }
  // A host method that records its calls and answers `result`.
  void host(const char* cls, const std::string& method, const std::string& sig,
            HostValue result = {}) {
    // The handler keeps its own copies of the name and the answer, since the parameters are gone
    // by the time the host method is called.
    bridge()->registerMethod(cls, method, sig, [this, method, result](const auto& args) {
      calls_.push_back({method, args});
      return result;
    });
  }
  // The signatures are JNI descriptors: (Ljava/lang/String;II)V takes a string and two ints and
  // returns nothing, and ()Z returns a boolean. They have to match the game's lookups character
  // for character.
  void fullHost() {
    host(kAppActivityClass, "showLocalNotification", "(Ljava/lang/String;II)V");
    host(kAppActivityClass, "VoxcancelLocalNotification", "(I)V");
    host(kAppActivityClass, "getVersionName", "()Ljava/lang/String;", std::string("1.2.3"));
    host(kAppActivityClass, "isNetworkConnected", "()Z", true);
    host(kAppActivityClass, "playMovie", "()V");
    host(kAppActivityClass, "applicationFinish", "()V");
    host(kMainActivityClass, "VoxCallJava", "(Ljava/lang/String;)V");
  }
  bool logged(const std::string& text) const {
    for (const auto& l : logs_) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<Call> calls_;
  std::vector<std::string> logs_;
};

TEST_F(Bridge, CallsReachTheHostWithTheirArguments) {
  fullHost();
  NativeCodeLauncher::setLocalNotification("push1", 3600, 7, 99);
  NativeCodeLauncher::cancelLocalNotification(7);
  EXPECT_EQ(NativeCodeLauncher::getStoreVersionNo(), "1.2.3");
  EXPECT_TRUE(NativeCodeLauncher::isNetworkConnected());
  NativeCodeLauncher::applicationFinish();
  Voxmanager::getInstance()->VoxCallJava("IndexAD1");

  // The count is fatal because fixed positions are read below. Positions 2 and 3 belong to the two
  // getters, whose answers were checked above.
  ASSERT_EQ(calls_.size(), 6u);
  EXPECT_EQ(calls_[0].method, "showLocalNotification");
  // The fourth argument, 99, doesn't reach the host: its method takes the text and two numbers
  // only.
  EXPECT_EQ(calls_[0].args, (std::vector<HostValue>{std::string("push1"), 3600, 7}));
  EXPECT_EQ(calls_[1].method, "VoxcancelLocalNotification");
  EXPECT_EQ(calls_[1].args, (std::vector<HostValue>{7}));
  EXPECT_EQ(calls_[4].method, "applicationFinish");
  EXPECT_EQ(calls_[5].method, "VoxCallJava");
  EXPECT_EQ(calls_[5].args, (std::vector<HostValue>{std::string("IndexAD1")}));
}

TEST_F(Bridge, FailedLookupsDoNothingAndGettersReturnDefaults) {
  struct Case {
    const char* name;
    std::function<void(Bridge&)> hostSetup;
  };
  const Case cases[] = {
      {"no host methods", [](Bridge&) {}},
      {"other signatures",
       [](Bridge& b) {
         // The return type is part of the signature, so a method that differs only there isn't
         // found and the getter falls back to its default.
         b.host(kAppActivityClass, "getVersionName", "()I", 5);
         b.host(kAppActivityClass, "isNetworkConnected", "()I", 1);
         b.host(kAppActivityClass, "showLocalNotification", "(Ljava/lang/String;I)V");
       }},
      {"other class",
       [](Bridge& b) {
         b.host(kMainActivityClass, "getVersionName", "()Ljava/lang/String;", std::string("9"));
         b.host(kMainActivityClass, "isNetworkConnected", "()Z", true);
         b.host(kMainActivityClass, "showLocalNotification", "(Ljava/lang/String;II)V");
       }},
      {"answers of the wrong type",
       [](Bridge& b) {
         // Here the lookup succeeds and the method runs, but its answer has the wrong type. The
         // getter must drop it and still give its default, not convert 12 or "yes".
         b.host(kAppActivityClass, "getVersionName", "()Ljava/lang/String;", 12);
         b.host(kAppActivityClass, "isNetworkConnected", "()Z", std::string("yes"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Methods and recorded calls are cleared for each case, so that none is answered by the host
    // of the case before.
    bridge()->clearMethods();
    calls_.clear();
    c.hostSetup(*this);
    EXPECT_EQ(NativeCodeLauncher::getStoreVersionNo(), "");
    EXPECT_FALSE(NativeCodeLauncher::isNetworkConnected());
    NativeCodeLauncher::setLocalNotification("push2", 10, 1, 0);
    // Only the wrong-type answers were looked up successfully (and so called).
    for (const Call& call : calls_) EXPECT_NE(call.method, "showLocalNotification");
  }
}

// Neither a failed nor a successful lookup may be remembered: the answer turns true as soon as the
// method is registered and false again once it is removed.
TEST_F(Bridge, EachCallLooksItsMethodUpAnew) {
  EXPECT_FALSE(NativeCodeLauncher::isNetworkConnected());
  host(kAppActivityClass, "isNetworkConnected", "()Z", true);
  EXPECT_TRUE(NativeCodeLauncher::isNetworkConnected());
  bridge()->unregisterMethod(kAppActivityClass, "isNetworkConnected", "()Z");
  EXPECT_FALSE(NativeCodeLauncher::isNetworkConnected());
}

// No host method is registered here, so these answers have to come from the game's own side.
TEST_F(Bridge, AnsweredLocally) {
  EXPECT_TRUE(NativeCodeLauncher::isPreparedMovie());
  EXPECT_EQ(NativeCodeLauncher::gettapsp(), "VoxRes/VoxTap.png");
  EXPECT_EQ(NativeCodeLauncher::getVersionNo(), "");
  EXPECT_EQ(NativeCodeLauncher::getCDUUID(), "");
  EXPECT_TRUE(calls_.empty());
}

TEST_F(Bridge, CodesBeforeInitJniOnlyLog) {
  int ran = 0;
  // The host has no playMovie method, and initJni() hasn't run. The callback must then stay unused
  // when code 1 arrives, which is logged instead.
  NativeCodeLauncher::playMovie([&ran] { ++ran; });
  VoxCallC(1);
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(logged("Vox ------ Java call C 1 faild!"));
  // The host can't reach the entry either until initJni registers it.
  EXPECT_FALSE(bridge()->callNative("VoxCallC", 98));
  EXPECT_FALSE(Voxmanager::getInstance()->tapOfferEnabled);
}

TEST_F(Bridge, InitJniRegistersTheEntryAndSaysStart) {
  fullHost();
  Voxmanager::getInstance()->initJni();
  // Registering the entry brings exactly one call to the host, the "Start" message. Code 98 gets
  // through afterwards, which the flag below proves.
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].args, (std::vector<HostValue>{std::string("Start")}));
  EXPECT_TRUE(bridge()->callNative("VoxCallC", 98));
  EXPECT_TRUE(Voxmanager::getInstance()->tapOfferEnabled);
}

TEST_F(Bridge, HostCodes) {
  fullHost();
  Voxmanager* vox = Voxmanager::getInstance();
  vox->initJni();
  int ended = 0;
  // The counter takes the place of the default ending, so code 50 can be tried here without
  // stopping the engine.
  vox->setEndHandler([&ended] { ++ended; });

  // 1: the video's callback runs once, and only the latest one.
  int first = 0, second = 0;
  NativeCodeLauncher::playMovie([&first] { ++first; });
  NativeCodeLauncher::playMovie([&second] { ++second; });
  bridge()->callNative("VoxCallC", 1);
  bridge()->callNative("VoxCallC", 1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // A callback that starts the next video keeps that video's callback.
  int chained = 0;
  // The first code 1 runs the outer callback, which stores a new one and leaves chained at 0; the
  // second runs that one and makes it 10. The stored callback must therefore be taken out before
  // it runs, as clearing it afterwards would wipe out the new one.
  NativeCodeLauncher::playMovie(
      [&chained] { NativeCodeLauncher::playMovie([&chained] { chained += 10; }); });
  bridge()->callNative("VoxCallC", 1);
  EXPECT_TRUE(NativeCodeLauncher::hasPendingMovieCallback());
  bridge()->callNative("VoxCallC", 1);
  EXPECT_EQ(chained, 10);

  // 98, 99 and unknown codes.
  EXPECT_TRUE(vox->quitDirectly);
  bridge()->callNative("VoxCallC", 99);
  EXPECT_FALSE(vox->quitDirectly);
  bridge()->callNative("VoxCallC", 98);
  EXPECT_TRUE(vox->tapOfferEnabled);
  bridge()->callNative("VoxCallC", 2);
  bridge()->callNative("VoxCallC", -1);
  // None of 98, 99, 2 and -1 may end the game; only code 50 below does.
  EXPECT_EQ(ended, 0);

  // 50: save, then end.
  DataManager* d = dm();
  d->setTutorialState(23);
  d->addCoin(BigInt(4242));
  bridge()->callNative("VoxCallC", 50);
  EXPECT_EQ(ended, 1);
  // Reads the database file directly rather than through DataManager, whose value in memory would
  // be right even if nothing had been written.
  savetest::RawDb raw(dbPath(), key());
  EXPECT_EQ(raw.value("_coin"), std::string("4242"));
}

// With no end handler set, code 50 takes the default way and ends the director's loop.
TEST_F(Bridge, EndCodeEndsTheEngineLoop) {
  Voxmanager::getInstance()->initJni();
  auto* director = engine::Director::getInstance();
  ASSERT_FALSE(director->isEnding());
  bridge()->callNative("VoxCallC", 50);
  EXPECT_TRUE(director->isEnding());
  EXPECT_FALSE(director->step()) << "no frame runs once the loop ends";
  // The director is shared by the whole test program, so its ended state has to be undone for
  // later tests.
  director->resetForTests();
}

}  // namespace
