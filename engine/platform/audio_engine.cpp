#include "engine/platform/audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"

namespace engine {

namespace {

constexpr int kChannels = 32;

// Scales 0..1 to the mixer's 0..MIX_MAX_VOLUME, which is 128: 0.5 gives 64.
int toMixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Keeps NaN and infinity out of the stored volumes: they become full volume, while 1.7 becomes 1
// and -0.2 becomes 0.
float clampVolume(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

std::string resolve(const std::string& path) {
  return Director::getInstance()->getFileUtils()->fullPathForFilename(path);
}

}  // namespace

// Pitch is not applied: effects play at their recorded pitch (resampling every shot costs more
// than the game gains from it).
struct AudioEngine::Impl {
  // None is the result of a failed opening and is final: ensureDevice tries from Untried alone, so
  // a machine without sound does not pay for an attempt on each call.
  enum class Device { Untried, Open, None };
  Device device = Device::Untried;
  std::string driver;
  bool silent = false;

  std::string currentMusic;  // the name the game asked for
  Mix_Music* music = nullptr;
  bool musicPlaying = false;
  bool musicPaused = false;
  bool musicLoop = false;
  float musicVolume = 1.0f;

  float effectsVolume = 1.0f;
  std::map<std::string, Mix_Chunk*> chunks;  // by name
  std::set<std::string> knownEffects;        // preloaded names, kept without a device too
  unsigned silentShots = 0;                  // gives silent shots their channel ids

  // Silent runs hear nothing: sounds are checked for and registered, never decoded or mixed.
  bool heard() {
    ensureDevice();
    return device == Device::Open && !silent;
  }

  bool hasDevice() {
    ensureDevice();
    return device == Device::Open;
  }

  bool openWithCurrentDriver() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      // Gives back the subsystem so that the next attempt starts SDL audio again and reads the
      // driver hint; left initialised, it would keep the driver that failed.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    return true;
  }

  void ensureDevice() {
    if (device != Device::Untried) return;
    device = Device::None;
    if (silent || !openWithCurrentDriver()) {
      if (!silent)
        logWarning("no audio device (%s); trying the dummy audio driver", SDL_GetError());
      // Override priority makes this win over an SDL_AUDIODRIVER environment variable. The hint is
      // reset after the attempt so that it does not outlast it.
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      bool ok = openWithCurrentDriver();
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      if (!ok) {
        logWarning("audio disabled: %s", SDL_GetError());
        return;
      }
    }
    device = Device::Open;
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name ? name : "";
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    // Volumes set before the device existed were just stored; they reach the mixer here.
    Mix_VolumeMusic(toMixVolume(musicVolume));
    Mix_Volume(-1, toMixVolume(effectsVolume));
  }

  void closeDevice() {
    if (device != Device::Open) return;
    // Playback stops first, then the music and chunks are freed, and the mixer closes after them,
    // since they must not outlive it. knownEffects stays.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music) Mix_FreeMusic(music);
    music = nullptr;
    for (auto& [name, chunk] : chunks) Mix_FreeChunk(chunk);
    chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = Device::Untried;
  }

  // A file that is missing or does not decode is reported once and then ignored.
  void reportBad(const std::string& name, const std::string& full, const char* why) {
    logOnce("sound:" + name, "cannot play sound %s: %s", full.empty() ? name.c_str() : full.c_str(),
            why);
  }

  // Loads an effect on first use and keeps it under the name the game gave, not the resolved path.
  // Failures are not remembered, so a later call tries the file again.
  Mix_Chunk* chunkFor(const std::string& name) {
    auto it = chunks.find(name);
    if (it != chunks.end()) return it->second;
    std::string full = resolve(name);
    if (full.empty()) {
      reportBad(name, full, "file not found");
      return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) {
      reportBad(name, full, Mix_GetError());
      return nullptr;
    }
    chunks[name] = chunk;
    return chunk;
  }
};

AudioEngine::AudioEngine() : impl_(new Impl) {}

AudioEngine::~AudioEngine() {
  impl_->closeDevice();
  delete impl_;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  Impl& d = *impl_;
  std::string full = resolve(path);
  if (full.empty()) {
    d.reportBad(path, full, "file not found");
    return;
  }
  if (d.heard()) {
    if (!d.music || path != d.currentMusic) {
      Mix_Music* next = Mix_LoadMUS(full.c_str());
      if (!next) {
        d.reportBad(path, full, Mix_GetError());
        return;
      }
      Mix_HaltMusic();
      if (d.music) Mix_FreeMusic(d.music);
      d.music = next;
    }
    Mix_VolumeMusic(toMixVolume(d.musicVolume));
    if (Mix_PlayMusic(d.music, loop ? -1 : 0) != 0) {
      d.reportBad(path, full, Mix_GetError());
      return;
    }
  }
  d.currentMusic = path;
  d.musicPlaying = true;
  d.musicPaused = false;
  d.musicLoop = loop;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
  Impl& d = *impl_;
  if (d.device == Impl::Device::Open) Mix_HaltMusic();
  d.musicPlaying = false;
  d.musicPaused = false;
  // Without releaseData the track stays loaded, and playing the same name again skips the load.
  if (releaseData) {
    if (d.music) Mix_FreeMusic(d.music);
    d.music = nullptr;
    d.currentMusic.clear();
  }
}

void AudioEngine::pauseBackgroundMusic() {
  Impl& d = *impl_;
  if (!d.musicPlaying || d.musicPaused) return;
  if (d.device == Impl::Device::Open) Mix_PauseMusic();
  d.musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic() {
  Impl& d = *impl_;
  if (!d.musicPaused) return;
  if (d.device == Impl::Device::Open) Mix_ResumeMusic();
  d.musicPaused = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
  const Impl& d = *impl_;
  if (!d.musicPlaying || d.musicPaused) return false;
  // A track played once ends by itself; without a device (or silent) it is taken to play on.
  if (d.device == Impl::Device::Open && !d.silent && !d.musicLoop) return Mix_PlayingMusic() != 0;
  return true;
}

float AudioEngine::getBackgroundMusicVolume() const {
  return impl_->musicVolume;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  impl_->musicVolume = clampVolume(volume);
  if (impl_->device == Impl::Device::Open) Mix_VolumeMusic(toMixVolume(impl_->musicVolume));
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                     float gain) {
  Impl& d = *impl_;
  if (!d.heard()) {
    // A sound found once stays known, as a loaded one stays loaded when heard: no file lookup a
    // shot (the game plays several a second).
    if (!d.knownEffects.count(path) && resolve(path).empty()) {
      d.reportBad(path, "", "file not found");
      return 0;
    }
    if (!d.hasDevice()) return 0;
    d.knownEffects.insert(path);
    return d.silentShots++ % kChannels + 1;
  }
  Mix_Chunk* chunk = d.chunkFor(path);
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return 0;  // every channel busy: this shot is dropped
  Mix_Volume(channel, toMixVolume(d.effectsVolume * clampVolume(gain)));
  float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
  auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
  auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
  Mix_SetPanning(channel, left, right);  // 255/255 removes the panning of an earlier shot
  return static_cast<unsigned int>(channel) + 1;
}

void AudioEngine::preloadEffect(const std::string& path) {
  Impl& d = *impl_;
  if (d.heard()) {
    if (d.chunkFor(path)) d.knownEffects.insert(path);
    return;
  }
  if (resolve(path).empty()) {
    d.reportBad(path, "", "file not found");
    return;
  }
  d.knownEffects.insert(path);
}

void AudioEngine::unloadEffect(const std::string& path) {
  Impl& d = *impl_;
  d.knownEffects.erase(path);
  auto it = d.chunks.find(path);
  if (it == d.chunks.end()) return;
  Mix_FreeChunk(it->second);  // halts the channels still playing it first
  d.chunks.erase(it);
}

float AudioEngine::getEffectsVolume() const {
  return impl_->effectsVolume;
}

void AudioEngine::setEffectsVolume(float volume) {
  impl_->effectsVolume = clampVolume(volume);
  if (impl_->device == Impl::Device::Open) Mix_Volume(-1, toMixVolume(impl_->effectsVolume));
}

void AudioEngine::stopAllEffects() {
  if (impl_->device == Impl::Device::Open) Mix_HaltChannel(-1);
}

const std::string& AudioEngine::getCurrentMusic() const {
  return impl_->currentMusic;
}

bool AudioEngine::isBackgroundMusicPaused() const {
  return impl_->musicPaused;
}

bool AudioEngine::isEffectLoaded(const std::string& path) const {
  return impl_->knownEffects.count(path) > 0 || impl_->chunks.count(path) > 0;
}

bool AudioEngine::hasAudioDevice() const {
  return impl_->device == Impl::Device::Open;
}

void AudioEngine::setSilent(bool silent) {
  // Once ensureDevice has run, the driver is chosen and the flag would have no effect.
  if (impl_->device == Impl::Device::Untried) impl_->silent = silent;
}

std::string AudioEngine::getAudioDriver() const {
  return impl_->driver;
}

}  // namespace engine
