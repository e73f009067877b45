#include "game/services/voxmanager.h"

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/host_bridge.h"
#include "game/services/host_class_names.h"
#include "game/services/vox_call.h"
#include "game/state/data_manager.h"

namespace {

Voxmanager* gInstance = nullptr;
bool gRegistered = false;

}  // namespace

Voxmanager* Voxmanager::getInstance() {
  if (!gInstance) gInstance = new Voxmanager();
  return gInstance;
}

bool Voxmanager::isRegistered() {
  return gRegistered;
}

void Voxmanager::destroyInstance() {
  delete gInstance;
  gInstance = nullptr;
  // Clearing the flag makes VoxCallC() ignore host codes until initJni() runs again.
  gRegistered = false;
}

void Voxmanager::initJni() {
  // Set before "Start" goes out, since VoxCallC() would drop a code the host sends in reply while
  // it is false.
  gRegistered = true;
  engine::Director::getInstance()->getHostBridge()->registerNative(
      korvel::bridge::kNativeEntryName, [](int code) { VoxCallC(code); });
  VoxCallJava("Start");
}

void Voxmanager::VoxCallJava(const std::string& name) {
  engine::HostMethod fn;
  if (!engine::Director::getInstance()->getHostBridge()->getStaticMethodInfo(
          korvel::bridge::kMainActivityClass, "VoxCallJava", "(Ljava/lang/String;)V", fn)) {
    engine::logInfo("host bridge: no method VoxCallJava for \"%s\"", name.c_str());
    return;
  }
  fn({name});
}

void Voxmanager::saveAndEndMainLoop() {
  if (!DataManager::getInstance()->saveBeforeQuit() && finalSaveFailedHandler_) {
    finalSaveFailedHandler_();
    return;
  }
  endMainLoop();
}

void Voxmanager::endMainLoop() {
  // A handler, when set, replaces the director's end() rather than running before it.
  if (endHandler_)
    endHandler_();
  else
    engine::Director::getInstance()->end();
}
