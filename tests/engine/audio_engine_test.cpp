#include "engine/platform/audio_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A short mono 16-bit PCM tone.
void writeWav(const std::string& path, double seconds, double hz) {
  const int rate = 22050;
  // The cast drops a partial sample: 0.05 s at 22050 Hz is 1102.5, which gives 1102 samples.
  const auto samples = static_cast<uint32_t>(seconds * rate);
  std::string data;
  for (uint32_t i = 0; i < samples; ++i) {
    // A peak of 8000 is well inside the 16-bit range, so the cast cannot overflow.
    auto s = static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * i / rate));
    // WAV samples are little-endian, so the low byte goes first.
    data.push_back(static_cast<char>(s & 0xff));
    data.push_back(static_cast<char>((s >> 8) & 0xff));
  }
  auto u32 = [](uint32_t v) {
    // The braces build the string from a list of characters, so zero bytes are kept as data
    // instead of ending the text.
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto u16 = [](uint16_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  };
  // The RIFF size leaves out its own first 8 bytes: "WAVE" (4), the format chunk (24) and the data
  // chunk's header (8) make 36, plus the samples. Half a second is 11025 samples or 22050 bytes,
  // so the field holds 22086.
  std::string wav = "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                    u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(data.size()) + data;
  fs::create_directories(fs::path(path).parent_path());
  // The unnamed stream is closed at the end of this statement, so the file is complete when the
  // function returns.
  std::ofstream(path, std::ios::binary) << wav;
}

// googletest builds a new fixture for each test, so the directory and the collected log start
// afresh, unlike state kept process wide.
class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto files = std::make_unique<FileUtils>();
    files->setSearchPaths({dir_.path()});
    Director::getInstance()->setFileUtils(std::move(files));
    // Names are joined to the directory without a separator, so its path has to end in one.
    writeWav(dir_.path() + "bgm/a.wav", 0.5, 440);
    writeWav(dir_.path() + "bgm/b.wav", 0.5, 660);
    writeWav(dir_.path() + "se/tap.wav", 0.05, 880);
    // An ofstream does not create directories; this relies on se/ having been made while writing
    // tap.wav.
    std::ofstream(dir_.path() + "se/broken.mp3") << "this is not audio";
    setLogSink([this](LogLevel, const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to go before the fixture is destroyed.
    setLogSink({});
    Director::getInstance()->resetServices();
  }
  // Lines logged that name `text`.
  int logged(const std::string& text) const {
    int n = 0;
    // The comparison adds 0 or 1, so a line that holds the text twice still counts once.
    for (const auto& l : log_) n += l.find(text) != std::string::npos;
    return n;
  }

  testing::TempDir dir_;
  std::vector<std::string> log_;
};

// The device is checked after a play because that is what opens it. A machine without sound
// hardware still has to report a device and a driver name.
TEST_F(AudioEngineTest, OpensADeviceEvenWithoutSoundHardware) {
  AudioEngine audio;
  audio.playBackgroundMusic("bgm/a.wav", true);
  EXPECT_TRUE(audio.hasAudioDevice());
  EXPECT_FALSE(audio.getAudioDriver().empty());
}

TEST_F(AudioEngineTest, MusicStateAcrossPauseResumeAndStop) {
  AudioEngine audio;
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.getCurrentMusic(), "");

  // One call and the state expected right after it. The rows share one engine, so each starts from
  // the state the row before left behind and their order matters.
  struct Step {
    const char* what;
    std::function<void()> act;
    bool playing;
    bool paused;
    const char* current;
  };
  const Step steps[] = {
      {"play", [&] { audio.playBackgroundMusic("bgm/a.wav", true); }, true, false, "bgm/a.wav"},
      {"pause", [&] { audio.pauseBackgroundMusic(); }, false, true, "bgm/a.wav"},
      {"pause again", [&] { audio.pauseBackgroundMusic(); }, false, true, "bgm/a.wav"},
      {"resume", [&] { audio.resumeBackgroundMusic(); }, true, false, "bgm/a.wav"},
      {"resume again", [&] { audio.resumeBackgroundMusic(); }, true, false, "bgm/a.wav"},
      {"switch track", [&] { audio.playBackgroundMusic("bgm/b.wav", true); }, true, false,
       "bgm/b.wav"},
      {"stop keeps the track", [&] { audio.stopBackgroundMusic(); }, false, false, "bgm/b.wav"},
      {"resume after stop", [&] { audio.resumeBackgroundMusic(); }, false, false, "bgm/b.wav"},
      {"pause after stop", [&] { audio.pauseBackgroundMusic(); }, false, false, "bgm/b.wav"},
      {"play again", [&] { audio.playBackgroundMusic("bgm/b.wav", true); }, true, false,
       "bgm/b.wav"},
      {"pause, then play",
       [&] {
         // Playing while paused has to clear the pause as well as change the track.
         audio.pauseBackgroundMusic();
         audio.playBackgroundMusic("bgm/a.wav", true);
       },
       true, false, "bgm/a.wav"},
      {"stop and release", [&] { audio.stopBackgroundMusic(true); }, false, false, ""},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(audio.isBackgroundMusicPlaying(), s.playing) << s.what;
    // Stopped and paused differ: after a stop both flags are false, so a later resume has nothing
    // to continue.
    EXPECT_EQ(audio.isBackgroundMusicPaused(), s.paused) << s.what;
    EXPECT_EQ(audio.getCurrentMusic(), s.current) << s.what;
  }
}

TEST_F(AudioEngineTest, MissingAndUndecodableFilesAreLoggedOnceAndIgnored) {
  AudioEngine audio;
  // A good track is started first so that the failed requests have something they could wrongly
  // replace.
  audio.playBackgroundMusic("bgm/a.wav", true);
  // Names unique to this test: the once-only log is process wide.
  const std::string missing = "bgm/missing_" + std::to_string(::getpid()) + ".mp3";
  for (int i = 0; i < 3; ++i) audio.playBackgroundMusic(missing, true);
  EXPECT_EQ(audio.getCurrentMusic(), "bgm/a.wav");  // the old track plays on
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(logged(missing), 1);

  // The se/ prefix keeps this name from matching the music's line, so the two counts stay
  // separate.
  const std::string missingSe = "se/missing_" + std::to_string(::getpid()) + ".mp3";
  // Channel 0 stands for "nothing was played"; real shots get other numbers.
  EXPECT_EQ(audio.playEffect(missingSe), 0u);
  // Preloading shares the once-only log with playing: two plays and a preload leave one line in
  // all.
  audio.preloadEffect(missingSe);
  EXPECT_EQ(audio.playEffect(missingSe), 0u);
  EXPECT_FALSE(audio.isEffectLoaded(missingSe));
  EXPECT_EQ(logged(missingSe), 1);

  EXPECT_EQ(audio.playEffect("se/broken.mp3"), 0u);
  EXPECT_EQ(audio.playEffect("se/broken.mp3"), 0u);
  EXPECT_EQ(logged(dir_.path() + "se/broken.mp3"), 1);  // with its full path
}

TEST_F(AudioEngineTest, EffectsPreloadPlayAndUnload) {
  AudioEngine audio;
  EXPECT_FALSE(audio.isEffectLoaded("se/tap.wav"));
  audio.preloadEffect("se/tap.wav");
  EXPECT_TRUE(audio.isEffectLoaded("se/tap.wav"));
  const unsigned a = audio.playEffect("se/tap.wav", false, 1.0f, -1.0f, 0.5f);
  const unsigned b = audio.playEffect("se/tap.wav", true, 2.0f, 1.0f, 1.0f);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);  // two shots at once use two channels
  // The shots are stopped first, so the sound is not in use when it is unloaded.
  audio.stopAllEffects();
  audio.unloadEffect("se/tap.wav");
  EXPECT_FALSE(audio.isEffectLoaded("se/tap.wav"));
  // An effect never preloaded is loaded on first use.
  EXPECT_NE(audio.playEffect("se/tap.wav"), 0u);
  EXPECT_TRUE(audio.isEffectLoaded("se/tap.wav"));
}

TEST_F(AudioEngineTest, ASilentEngineKnowsItsSoundsWithoutDecodingThem) {
  AudioEngine audio;
  audio.setSilent(true);
  audio.preloadEffect("se/tap.wav");
  EXPECT_TRUE(audio.isEffectLoaded("se/tap.wav"));
  EXPECT_NE(audio.playEffect("se/tap.wav"), 0u);
  EXPECT_TRUE(audio.hasAudioDevice());
  // A file that is there plays (silently) whatever it holds: nothing reads it. One that is not
  // there is reported as in a heard run.
  EXPECT_NE(audio.playEffect("se/broken.mp3"), 0u);
  audio.playBackgroundMusic("se/broken.mp3", false);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "a track played once is taken to play on";
  EXPECT_EQ(logged("broken.mp3"), 0);
  const std::string missing = "se/silent_missing_" + std::to_string(::getpid()) + ".mp3";
  EXPECT_EQ(audio.playEffect(missing), 0u);
  audio.preloadEffect(missing);
  EXPECT_FALSE(audio.isEffectLoaded(missing));
  EXPECT_EQ(logged(missing), 1);
  audio.unloadEffect("se/tap.wav");
  EXPECT_FALSE(audio.isEffectLoaded("se/tap.wav"));
  // A known sound plays on without its file being looked up again, as a decoded one would; an
  // unloaded one is looked for again.
  EXPECT_NE(audio.playEffect("se/broken.mp3"), 0u);
  std::remove((dir_.path() + "se/broken.mp3").c_str());
  EXPECT_NE(audio.playEffect("se/broken.mp3"), 0u);
  audio.unloadEffect("se/broken.mp3");
  EXPECT_EQ(audio.playEffect("se/broken.mp3"), 0u);
}

TEST_F(AudioEngineTest, VolumesStayWithinRange) {
  struct Case {
    float set;
    float expected;
  };
  // Values below 0 become 0 and values above 1 become 1. NaN compares false with every number, so
  // it needs a rule of its own, and here it reads back as full volume.
  const Case cases[] = {{0.7f, 0.7f},  {0.0f, 0.0f}, {1.0f, 1.0f},
                        {-0.5f, 0.0f}, {3.0f, 1.0f}, {NAN, 1.0f}};
  AudioEngine audio;
  for (const auto& c : cases) {
    audio.setEffectsVolume(c.set);
    audio.setBackgroundMusicVolume(c.set);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.expected) << c.set;
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.expected) << c.set;
  }
  // Set before the device opens, kept after.
  AudioEngine fresh;
  fresh.setEffectsVolume(0.25f);
  // Opening the device must not put the volume back to a default.
  fresh.playBackgroundMusic("bgm/a.wav", true);
  EXPECT_FLOAT_EQ(fresh.getEffectsVolume(), 0.25f);
}

TEST_F(AudioEngineTest, DriverChoice) {
  struct Case {
    const char* what;
    const char* envDriver;
    bool silent;
    const char* expected;
  };
  const Case cases[] = {
      {"a device that cannot open falls back", "no-such-driver", false, "dummy"},
      {"a working device is used", "disk", false, "disk"},
      {"silent ignores the device", "disk", true, "dummy"},
  };
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because the pointer from getenv may no longer be valid after the setenv
  // calls below.
  std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  // SDL's disk driver writes its output to a file; this keeps that file inside the temporary
  // directory.
  setenv("SDL_DISKAUDIOFILE", (dir_.path() + "disk.raw").c_str(), 1);
  for (const auto& c : cases) {
    setenv("SDL_AUDIODRIVER", c.envDriver, 1);
    // A new engine for each case makes the driver be chosen again from the variable just set.
    AudioEngine audio;
    // Has to come before the play, which opens the device.
    audio.setSilent(c.silent);
    audio.playBackgroundMusic("bgm/a.wav", true);
    EXPECT_TRUE(audio.hasAudioDevice()) << c.what;
    EXPECT_EQ(audio.getAudioDriver(), c.expected) << c.what;
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << c.what;
  }
  // A variable that was not set is removed again, since an empty value is not the same as none.
  if (saved) {
    setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  unsetenv("SDL_DISKAUDIOFILE");
}

TEST_F(AudioEngineTest, AHeadlessDirectorsAudioIsSilentWhateverDeviceTheEnvironmentNames) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (dir_.path() + "disk.raw").c_str(), 1);
  struct Case {
    const char* what;
    bool headlessFirst;  // headless set before or after the audio engine exists
  };
  for (const Case& c : {Case{"headless, then audio", true}, Case{"audio, then headless", false}}) {
    Director* d = Director::getInstance();
    // Both cases start from the same state, whatever the previous one left.
    d->setHeadless(false);
    if (c.headlessFirst) d->setHeadless(true);
    AudioEngine* audio = d->getAudioEngine();
    if (!c.headlessFirst) d->setHeadless(true);
    audio->playBackgroundMusic("bgm/a.wav", true);
    // The variable names the disk driver, so "dummy" shows that the headless flag won, in either
    // order.
    EXPECT_EQ(audio->getAudioDriver(), "dummy") << c.what;
    EXPECT_EQ(logged("no audio device"), 0) << c.what;
    // Dropping the engine makes the Director supply a new one for the next case; otherwise "audio,
    // then headless" would start with an engine already silenced.
    d->setAudioEngine(nullptr);
  }
  Director::getInstance()->setHeadless(false);
  if (saved) {
    setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  unsetenv("SDL_DISKAUDIOFILE");
}

TEST_F(AudioEngineTest, EveryGeneratedSoundDecodes) {
  const std::string assets = KORVEL_TEST_ASSETS_DIR;
  // The sounds may not have been generated; the skip then ends the test here without failing it.
  if (!fs::exists(assets + "/bgm/main_bgm.mp3"))
    GTEST_SKIP() << "no generated sounds in " << assets;
  Director::getInstance()->getFileUtils()->addSearchPath(assets);
  AudioEngine audio;
  int sounds = 0;
  for (const char* folder : {"bgm", "se"}) {
    if (!fs::is_directory(assets + "/" + folder)) continue;
    for (const auto& e : fs::directory_iterator(assets + "/" + folder)) {
      if (e.path().extension() != ".mp3") continue;
      const std::string name = std::string(folder) + "/" + e.path().filename().string();
      ++sounds;
      if (std::string(folder) == "bgm") {
        audio.playBackgroundMusic(name, true);
        // A track that fails to decode leaves the previous name in place, so this comparison
        // catches it.
        EXPECT_EQ(audio.getCurrentMusic(), name);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << name;
      } else {
        audio.preloadEffect(name);
        EXPECT_TRUE(audio.isEffectLoaded(name)) << name;
        EXPECT_NE(audio.playEffect(name), 0u) << name;
      }
    }
  }
  // Guards against passing because the loops found nothing: at least four sounds have to be seen.
  EXPECT_GT(sounds, 3);
  EXPECT_EQ(logged("cannot play sound"), 0) << (log_.empty() ? "" : log_.front());
}

}  // namespace
}  // namespace engine
