#pragma once
// Messages to the host's main activity, and the flags its answers set.
#include <functional>
#include <string>

namespace engine {
class Node;
}

class Voxmanager {
 public:
  static Voxmanager* getInstance();

  // Registers the singleton and the native entry "VoxCallC" with the host, then says "Start".
  void initJni();
  // True once initJni() has run; VoxCallC before that only logs.
  static bool isRegistered();
  // Tests and tools: forget the instance and its registration.
  static void destroyInstance();

  // Sends a text message ("Start", "Quite", "IndexAD0", "IndexAD1", "TapTap").
  void VoxCallJava(const std::string& name);
  // The tap-offer button's message.
  void VoxCallTap() { VoxCallJava("TapTap"); }

  bool tapOfferEnabled = false;
  bool quitDirectly = true;
  engine::Node* tapOfferMenu = nullptr;
  // Set at launch from the design width.
  float designWidthShortfall = 600.0f;

  // Ending the main loop (code 50) asks the Director to end; tests may put something else here.
  void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }
  void endMainLoop();
  // The last save, then the end of the main loop (the host's end code, the quit question's "yes",
  // back with nothing open). When that save fails the handler decides instead: a window asks the
  // player, a run without one ends with the loss reported. Without a handler the loop ends.
  void saveAndEndMainLoop();
  void setFinalSaveFailedHandler(std::function<void()> handler) {
    finalSaveFailedHandler_ = std::move(handler);
  }

 private:
  Voxmanager() = default;
  std::function<void()> endHandler_;
  std::function<void()> finalSaveFailedHandler_;
};
