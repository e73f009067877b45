#include "engine/platform/director.h"

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/http_client.h"
#include "engine/platform/user_default.h"

namespace engine {

Director* Director::getInstance() {
  static Director* instance = new Director();  // never destroyed: services outlive static teardown
  return instance;
}

Director::Director() = default;
Director::~Director() = default;

FileUtils* Director::getFileUtils() {
  if (!fileUtils_) fileUtils_ = std::make_unique<FileUtils>();
  return fileUtils_.get();
}

UserDefault* Director::getUserDefault() {
  if (!userDefault_)
    userDefault_ =
        std::make_unique<UserDefault>(getFileUtils()->getWritablePath() + "settings.xml");
  return userDefault_.get();
}

AudioEngine* Director::getAudioEngine() {
  if (!audioEngine_) audioEngine_ = std::make_unique<AudioEngine>();
  return audioEngine_.get();
}

HttpClient* Director::getHttpClient() {
  if (!httpClient_) httpClient_ = std::make_unique<HttpClient>();
  return httpClient_.get();
}

HostBridge* Director::getHostBridge() {
  if (!hostBridge_) hostBridge_ = std::make_unique<HostBridge>();
  return hostBridge_.get();
}

Clock* Director::getClock() {
  if (!clock_) clock_ = std::make_unique<Clock>();
  return clock_.get();
}

Random* Director::getRandom() {
  if (!random_) random_ = std::make_unique<Random>();
  return random_.get();
}

void Director::setFileUtils(std::unique_ptr<FileUtils> v) {
  fileUtils_ = std::move(v);
}
void Director::setUserDefault(std::unique_ptr<UserDefault> v) {
  userDefault_ = std::move(v);
}
void Director::setAudioEngine(std::unique_ptr<AudioEngine> v) {
  audioEngine_ = std::move(v);
}
void Director::setHttpClient(std::unique_ptr<HttpClient> v) {
  httpClient_ = std::move(v);
}
void Director::setHostBridge(std::unique_ptr<HostBridge> v) {
  hostBridge_ = std::move(v);
}
void Director::setClock(std::unique_ptr<Clock> v) {
  clock_ = std::move(v);
}
void Director::setRandom(std::unique_ptr<Random> v) {
  random_ = std::move(v);
}

void Director::resetServices() {
  httpClient_.reset();
  audioEngine_.reset();
  userDefault_.reset();
  fileUtils_.reset();
  hostBridge_.reset();
  clock_.reset();
  random_.reset();
}

}  // namespace engine
