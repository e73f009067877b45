#pragma once
// The one place that plays music and sound effects, under the player's two switches: "key_sound"
// (music) and "key_se" (effects), stored in the engine's user settings, default on.
#include <string>

class AudioManager {
 public:
  static AudioManager* getInstance();
  // Tests only: the next getInstance() builds a fresh one.
  static void destroyInstance();

  // The same track again does nothing at all; another becomes current even while music is off,
  // so restartBGM() later plays the right one.
  void playBGM(const std::string& name, bool loop);
  void restartBGM();
  // Stops the music, keeping its data.
  void stopBGM();
  // The channel id of the effect, 0 when it does not play.
  unsigned int playSE(const std::string& name);
  unsigned int playVOICE(const std::string& name);
  void preloadEffect(const char* path);
  void unloadEffect(const char* path);
  // Pauses the music; effects stay audible only when `keepEffects`.
  void pause(bool keepEffects);
  void resume();

  const std::string& getCurrentBgm() const { return currentBgm; }
  bool getEffectsOn() const { return effectsOn; }

 private:
  AudioManager();
  bool soundOn() const;
  bool seOn() const;

  std::string currentBgm;
  bool effectsOn = true;
};
