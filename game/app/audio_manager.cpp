/*
 * Plays background music, effects and voices through the engine's audio service, subject to two
 * stored switches. Both default to on and are read again at each use, so a changed setting counts
 * from the next call. currentBgm remembers the track last asked for, and effectsOn is a separate
 * mute for new effects, set by pause and resume.
 */
#include "game/app/audio_manager.h"

#include "engine/platform/audio_engine.h"
#include "engine/platform/director.h"
#include "engine/platform/user_default.h"

namespace {

AudioManager* gInstance = nullptr;

// Looked up on each use: tests replace the engine's services between cases.
engine::AudioEngine* audio() {
  return engine::Director::getInstance()->getAudioEngine();
}

engine::UserDefault* userSettings() {
  return engine::Director::getInstance()->getUserDefault();
}

}  // namespace

AudioManager* AudioManager::getInstance() {
  if (!gInstance) gInstance = new AudioManager();
  return gInstance;
}

void AudioManager::destroyInstance() {
  delete gInstance;
  gInstance = nullptr;
}

AudioManager::AudioManager() {
  audio()->setEffectsVolume(0.7f);
}

bool AudioManager::soundOn() const {
  return userSettings()->getBoolForKey("key_sound", true);
}

bool AudioManager::seOn() const {
  return userSettings()->getBoolForKey("key_se", true);
}

void AudioManager::playBGM(const std::string& name, bool loop) {
  if (name == currentBgm) return;
  // Recorded even when sound is off, so restartBGM can start this track once sound is on again.
  currentBgm = name;
  if (soundOn()) audio()->playBackgroundMusic(name, loop);
}

void AudioManager::restartBGM() {
  // Nothing was ever asked for: there is no track to restart.
  if (currentBgm.empty()) return;
  if (soundOn()) audio()->playBackgroundMusic(currentBgm, true);
}

void AudioManager::stopBGM() {
  audio()->stopBackgroundMusic(false);
}

unsigned int AudioManager::playSE(const std::string& name) {
  if (!seOn() || !effectsOn) return 0;
  return audio()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

unsigned int AudioManager::playVOICE(const std::string& name) {
  return playSE(name);
}

void AudioManager::preloadEffect(const char* path) {
  if (seOn()) audio()->preloadEffect(path);
}

void AudioManager::unloadEffect(const char* path) {
  if (seOn()) audio()->unloadEffect(path);
}

void AudioManager::pause(bool keepEffects) {
  // With false, playSE returns 0 until resume is called. Voices go through playSE and fall silent
  // too; effects already playing are not touched here.
  effectsOn = keepEffects;
  audio()->pauseBackgroundMusic();
}

void AudioManager::resume() {
  effectsOn = true;
  audio()->resumeBackgroundMusic();
}
