#pragma once
// Audio on SDL_mixer: one music stream and fire-and-forget effects. Without an audio device it
// runs silent (SDL's dummy driver) and still keeps its state. Pitch is not applied: effects play
// at their recorded pitch.
#include <string>

namespace engine {

class AudioEngine {
 public:
  AudioEngine();
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  void playBackgroundMusic(const std::string& path, bool loop);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  float getBackgroundMusicVolume() const;
  void setBackgroundMusicVolume(float volume);

  // Returns an id for the effect's channel, 0 when nothing plays (missing file, no free channel).
  unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                          float pan = 0.0f, float gain = 1.0f);
  void preloadEffect(const std::string& path);
  void unloadEffect(const std::string& path);
  float getEffectsVolume() const;
  void setEffectsVolume(float volume);
  void stopAllEffects();

  // The current music file ("" when none) and whether it is paused; tests read these.
  const std::string& getCurrentMusic() const;
  bool isBackgroundMusicPaused() const;
  // Whether an effect is held in memory (preloaded or played before).
  bool isEffectLoaded(const std::string& path) const;
  // Whether a device (perhaps SDL's silent "dummy" one) is open, and its driver's name. The device
  // opens on the first call that needs it.
  bool hasAudioDevice() const;
  // Headless runs: use SDL's silent "dummy" driver whatever device exists. Takes effect when the
  // device opens (the first call that needs it); later calls are ignored.
  void setSilent(bool silent);
  std::string getAudioDriver() const;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace engine
