#pragma once
// The engine's side of the host bridge: a table of host methods keyed by class, method name and
// JNI-style signature (the host fills it), and named native entries the host calls back (the game
// registers them). A call looks its method up anew each time; an unknown method is a failed lookup.
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace engine {

using HostValue = std::variant<std::monostate, bool, int, std::string>;
using HostMethod = std::function<HostValue(const std::vector<HostValue>& args)>;

class HostBridge {
 public:
  void registerMethod(const std::string& className, const std::string& method,
                      const std::string& signature, HostMethod fn);
  void unregisterMethod(const std::string& className, const std::string& method,
                        const std::string& signature);
  void clearMethods();

  // Finds a static method; false (and `out` untouched) when the host has none of that signature.
  bool getStaticMethodInfo(const std::string& className, const std::string& method,
                           const std::string& signature, HostMethod& out) const;

  // Native entries the host calls into ("VoxCallC").
  void registerNative(const std::string& name, std::function<void(int)> fn);
  // Calls a native entry; false when none is registered under that name.
  bool callNative(const std::string& name, int code) const;

 private:
  std::map<std::tuple<std::string, std::string, std::string>, HostMethod> methods_;
  std::map<std::string, std::function<void(int)>> natives_;
};

}  // namespace engine
