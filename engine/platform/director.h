#pragma once
// The Director runs the frame loop and owns the engine's services. One per process.
#include <memory>

namespace engine {

class FileUtils;
class UserDefault;
class AudioEngine;
class HttpClient;
class HostBridge;
class Clock;
class Random;

class Director {
 public:
  static Director* getInstance();

  // ---- services (created on first use; tests may install their own) ----
  FileUtils* getFileUtils();
  UserDefault* getUserDefault();  // "settings.xml" in the writable directory
  AudioEngine* getAudioEngine();
  HttpClient* getHttpClient();
  HostBridge* getHostBridge();
  Clock* getClock();
  Random* getRandom();

  void setFileUtils(std::unique_ptr<FileUtils> v);
  void setUserDefault(std::unique_ptr<UserDefault> v);
  void setAudioEngine(std::unique_ptr<AudioEngine> v);
  void setHttpClient(std::unique_ptr<HttpClient> v);
  void setHostBridge(std::unique_ptr<HostBridge> v);
  void setClock(std::unique_ptr<Clock> v);
  void setRandom(std::unique_ptr<Random> v);

  // Drops every service (tests call this between cases).
  void resetServices();

 private:
  Director();
  ~Director();

  std::unique_ptr<FileUtils> fileUtils_;
  std::unique_ptr<UserDefault> userDefault_;
  std::unique_ptr<AudioEngine> audioEngine_;
  std::unique_ptr<HttpClient> httpClient_;
  std::unique_ptr<HostBridge> hostBridge_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Random> random_;
};

}  // namespace engine
