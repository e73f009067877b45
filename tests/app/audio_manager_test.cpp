// Music and effects under the player's switches, on the engine's audio player (silent device).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/platform/audio_engine.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/user_default.h"
#include "engine/testing/harness.h"
#include "game/app/audio_manager.h"

namespace {

// A short silent WAV stands in for the game's MP3s: the manager never looks inside.
void writeWav(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // 2205 samples at 22050 Hz last 0.1 s; at two bytes per sample that is 4410 bytes of data.
  const uint32_t rate = 22050, samples = 2205, dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, so 36 + 4410 =
  // 4446.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  // The format chunk is 16 bytes: PCM, one channel, the sample rate, 44100 bytes per second, 2
  // bytes per frame and 16 bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out << std::string(dataBytes, '\0');
}

class AudioManagerTest : public ::testing::Test {
 protected:
  // The manager is dropped first because it sets up the player when it is created; each test then
  // creates its own against the freshly reset services. The paths are set after the reset so that
  // they apply to the new file utilities.
  void SetUp() override {
    AudioManager::destroyInstance();
    auto* d = engine::Director::getInstance();
    d->resetServices();
    d->getFileUtils()->setWritablePath(dir_.path() + "data/");
    d->getFileUtils()->setSearchPaths({dir_.path() + "assets/"});
    for (const char* f : {"bgm/main_bgm.wav", "bgm/op_bgm.wav", "se/btn.wav", "se/tap.wav"})
      writeWav(dir_.path() + "assets/" + f);
  }
  void TearDown() override {
    AudioManager::destroyInstance();
    engine::Director::getInstance()->resetServices();
  }
  engine::AudioEngine* engineAudio() { return engine::Director::getInstance()->getAudioEngine(); }
  // Writes the stored preference alone and tells the manager nothing, so tests that flip a switch
  // midway also check that the manager picks up the new value on its next call.
  void setSwitch(const char* key, bool on) {
    engine::Director::getInstance()->getUserDefault()->setBoolForKey(key, on);
  }

  engine::testing::TempDir dir_;
};

// The call is made for its side effect: the first getInstance() creates the manager, which sets
// the volume.
TEST_F(AudioManagerTest, EffectsVolumeIsSetAtCreation) {
  AudioManager::getInstance();
  EXPECT_FLOAT_EQ(engineAudio()->getEffectsVolume(), 0.7f);
}

// The manager remembers the requested track apart from the player. With music off the request is
// kept but the player is given nothing, and restartBGM() later uses the remembered name.
TEST_F(AudioManagerTest, TrackAskedForWhileMusicIsOffPlaysWhenItIsTurnedOn) {
  setSwitch("key_sound", false);
  AudioManager* a = AudioManager::getInstance();
  a->playBGM("bgm/main_bgm.wav", true);
  EXPECT_EQ(a->getCurrentBgm(), "bgm/main_bgm.wav");
  EXPECT_EQ(engineAudio()->getCurrentMusic(), "");
  EXPECT_FALSE(engineAudio()->isBackgroundMusicPlaying());

  a->restartBGM();
  EXPECT_FALSE(engineAudio()->isBackgroundMusicPlaying()) << "music is still off";

  setSwitch("key_sound", true);
  a->restartBGM();
  EXPECT_EQ(engineAudio()->getCurrentMusic(), "bgm/main_bgm.wav");
  EXPECT_TRUE(engineAudio()->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, SameTrackTwiceDoesNotRestartIt) {
  AudioManager* a = AudioManager::getInstance();
  a->playBGM("bgm/op_bgm.wav", true);
  ASSERT_EQ(engineAudio()->getCurrentMusic(), "bgm/op_bgm.wav");
  // Paused at the player: a restart would unpause it.
  engineAudio()->pauseBackgroundMusic();
  a->playBGM("bgm/op_bgm.wav", true);
  EXPECT_TRUE(engineAudio()->isBackgroundMusicPaused());

  // A different track does replace the paused one, and it starts playing instead of inheriting the
  // pause.
  a->playBGM("bgm/main_bgm.wav", true);
  EXPECT_EQ(engineAudio()->getCurrentMusic(), "bgm/main_bgm.wav");
  EXPECT_TRUE(engineAudio()->isBackgroundMusicPlaying());
}

// An id of 0 means nothing was played. The skipped preload does no lasting harm, since playSE()
// loads the effect itself once the switch is on.
TEST_F(AudioManagerTest, EffectsOffPreloadNothingAndPlayOnFirstUseOnceOn) {
  setSwitch("key_se", false);
  AudioManager* a = AudioManager::getInstance();
  a->preloadEffect("se/tap.wav");
  EXPECT_FALSE(engineAudio()->isEffectLoaded("se/tap.wav"));
  EXPECT_EQ(a->playSE("se/tap.wav"), 0u);
  EXPECT_EQ(a->playVOICE("se/tap.wav"), 0u);

  setSwitch("key_se", true);
  EXPECT_NE(a->playSE("se/tap.wav"), 0u);
  EXPECT_TRUE(engineAudio()->isEffectLoaded("se/tap.wav"));
}

TEST_F(AudioManagerTest, PauseKeepsEffectsOnlyWhenAsked) {
  AudioManager* a = AudioManager::getInstance();
  a->playBGM("bgm/main_bgm.wav", true);
  struct Case {
    bool keepEffects;
    bool effectPlays;
  };
  // Both cases run on one manager, so the second also shows that resume() fully undid the first
  // pause.
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.keepEffects);
    a->pause(c.keepEffects);
    EXPECT_TRUE(engineAudio()->isBackgroundMusicPaused());
    // With effects not kept, playSE() must refuse with 0 until resume(); the music is paused in
    // both cases.
    EXPECT_EQ(a->playSE("se/btn.wav") != 0u, c.effectPlays);
    a->resume();
    EXPECT_FALSE(engineAudio()->isBackgroundMusicPaused());
    EXPECT_NE(a->playSE("se/btn.wav"), 0u);
  }
}

// stopBGM() ends playback but keeps the track name, so restartBGM() needs no argument. Clearing
// the name there would leave it nothing to start.
TEST_F(AudioManagerTest, StopKeepsTheTrackForARestart) {
  AudioManager* a = AudioManager::getInstance();
  a->playBGM("bgm/main_bgm.wav", true);
  a->stopBGM();
  EXPECT_FALSE(engineAudio()->isBackgroundMusicPlaying());
  a->restartBGM();
  EXPECT_TRUE(engineAudio()->isBackgroundMusicPlaying());
  EXPECT_EQ(engineAudio()->getCurrentMusic(), "bgm/main_bgm.wav");
}

}  // namespace
