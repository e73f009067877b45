#pragma once
// Headless test harness: a Director in headless mode with the virtual clock, a seeded random
// generator, a temporary writable directory and the generated assets on the search path, plus
// helpers to run time, touch the screen, press back and find nodes.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/vec2.h"

namespace engine {
class Node;
class Scene;
class SdlRenderer;
}  // namespace engine

namespace engine::testing {

// A fresh temporary directory, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // Ends with '/'.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Where the test assets are: $KORVEL_ASSETS, else the build's generated assets directory.
std::string testAssetsDir();

struct HarnessOptions {
  uint32_t seed = 12345;
  // Device clock at the start, Unix seconds (a fixed instant keeps runs reproducible).
  double clockStart = 1767225600.0;  // 2026-01-01 00:00:00 UTC
  float designWidth = 640.0f;
  float designHeight = 1024.0f;
  // Off for engine tests that need no files, so they do not depend on the file services.
  bool setUpFiles = true;

  // The options of an engine test that needs no files.
  static HarnessOptions withoutFiles() {
    HarnessOptions o;
    o.setUpFiles = false;
    return o;
  }
};

// One per test. Construction resets the engine; destruction tears scenes and services down.
class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  const std::string& writablePath() const { return tempDir_.path(); }
  // The headless software renderer installed on the Director (draws only requested frames).
  SdlRenderer* renderer() const { return renderer_.get(); }

  // Runs the scene (replacing a running one takes effect after one frame, which this runs).
  void runScene(Scene* scene);
  Scene* scene() const;

  // Frames of the fixed dt (1/60 s).
  void stepFrames(int frames);
  // Enough frames to cover `seconds` of game time (rounded up to whole frames).
  void stepSeconds(double seconds);

  // Press and release at `designPoint`, delivered in one frame.
  void tap(const Vec2& designPoint, int touchId = 0);
  // Each queues one phase and runs one frame.
  void touchDown(const Vec2& designPoint, int touchId = 0);
  void touchMove(const Vec2& designPoint, int touchId = 0);
  void touchUp(const Vec2& designPoint, int touchId = 0);
  void pressBack();

 private:
  HarnessOptions options_;
  TempDir tempDir_;
  std::unique_ptr<SdlRenderer> renderer_;
};

// Follows a path of child tags from `root` ({11358, 3} = child tagged 3 of the child tagged
// 11358); null when a step is missing.
Node* findByTags(Node* root, std::initializer_list<int> tags);
Node* findByTags(Node* root, const std::vector<int>& tags);
// First node in the subtree (depth first, root included) with this name.
Node* findByName(Node* root, const std::string& name);
// The text a label shows ("" for null or text-less nodes).
std::string labelText(const Node* node);

}  // namespace engine::testing
