/*
 * Keeps two lookup tables of callables: host methods found by exact class, method and signature,
 * and native entries found by name. Registering under an existing key replaces the entry, and an
 * empty function is treated as not registered.
 */
#include "engine/platform/host_bridge.h"

namespace engine {

void HostBridge::registerMethod(const std::string& className, const std::string& method,
                                const std::string& signature, HostMethod fn) {
  methods_[{className, method, signature}] = std::move(fn);
}

void HostBridge::unregisterMethod(const std::string& className, const std::string& method,
                                  const std::string& signature) {
  methods_.erase({className, method, signature});
}

void HostBridge::clearMethods() {
  methods_.clear();
}

bool HostBridge::getStaticMethodInfo(const std::string& className, const std::string& method,
                                     const std::string& signature, HostMethod& out) const {
  auto it = methods_.find({className, method, signature});
  if (it == methods_.end() || !it->second) return false;
  // The caller gets its own copy, which stays callable after the entry is replaced or removed.
  out = it->second;
  return true;
}

void HostBridge::registerNative(const std::string& name, std::function<void(int)> fn) {
  natives_[name] = std::move(fn);
}

bool HostBridge::callNative(const std::string& name, int code) const {
  auto it = natives_.find(name);
  if (it == natives_.end() || !it->second) return false;
  auto fn = it->second;  // the entry may re-register itself while it runs
  fn(code);
  return true;
}

}  // namespace engine
